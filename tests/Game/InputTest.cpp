/*
 * Feeds key, button, motion and wheel events into the fixture's window, runs passes of
 * Input::update() and checks what they do to the player, the game state, the menu choice and the
 * music. Events take effect in a pass, so the tests set the state, send events, update, then look.
 * Many actions need a fresh press, which is why a release is usually followed by a pass of its own
 * before the next press. Waits and display times are measured on the fixture's clock.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Game/Input.h"
#include "Platform/KeyCodes.h"
#include "Player/PlayerFixture.h"
#include "Player/RangedWeapon.h"

namespace {

using playertest::PlayerWorld;
namespace Key = Platform::Key;

class InputTest : public PlayerWorld {
protected:
    InputTest() {
        input.emplace(window, nullptr);
        game.mInput = &*input;
        // Tests that use this member see their first update() act. The Input in the first test
        // below skips this call and spends its first pass without acting.
        input->initCursor();
        game.mState = Game::STATE_MENU;
    }
    // The member input is destroyed before the base class, so the pointer in game has to be
    // cleared here or it would outlive what it points to.
    ~InputTest() override { game.mInput = nullptr; }

    void key(std::uint8_t code, bool down) { window.input().keyEvent(code, down); }
    // Moves the cursor to a screen point (it starts at 320, 240).
    void pointAt(float x, float y) {
        // The window takes relative motion, so the target is turned into a difference from the
        // current position: from (320, 240) to (100, 260) it sends (-220, 20). A second call
        // before a pass would start from a stale position.
        const Vector3 at = input->cursor().position();
        window.input().mouseMotion(static_cast<int>(x - at.x), static_cast<int>(y - at.y));
    }
    void update() { input->update(); }

    std::optional<Input> input;
};

TEST_F(InputTest, ThePassInWhichAcquisitionFirstSucceedsIsSkipped) {
    Input fresh(window, nullptr);
    key(Key::D, true);
    // D is already down in this pass but must not move the player; the same held key gives 0.15 in
    // the next one.
    fresh.update();
    EXPECT_EQ(player().velocity.x, 0.0f);
    fresh.update();
    EXPECT_EQ(player().velocity.x, 0.15f);
}

TEST_F(InputTest, AThenDInOnePassAndOneJumpForWAndSpace) {
    game.mState = Game::STATE_PLAYING;
    // The starting speed makes the order visible: A takes 0.3 to 0.15 and D brings it back to 0.3.
    // From the message, D first would hit a limit of 0.37 and A would then leave 0.22.
    player().velocity.x = 0.3f;
    key(Key::A, true);
    key(Key::D, true);
    update();
    EXPECT_FLOAT_EQ(player().velocity.x, 0.3f) << "-0.15 first, then +0.15 (D first: 0.22)";
    key(Key::A, false);
    key(Key::D, false);

    key(Key::W, true);
    key(Key::Space, true);
    update();
    EXPECT_EQ(player().jumpCount, 1);
    update();
    EXPECT_EQ(player().jumpCount, 1) << "held keys do not jump again";
}

// Bounds included; only the first button containing the crosshair's centre acts.
TEST_F(InputTest, MenuButtonsAndTheirEdges) {
    // The points sit on and just past the edges. Start takes x 50 to 181 and y 245 to 277, so 49,
    // 182 and 244 miss. Credits takes y 290 and 314, and y 280 falls in the gap between the two.
    const struct {
        float x, y;
        bool starts, credits;
    } cases[] = {
        {49, 250, false, false}, {50, 244, false, false}, {182, 260, false, false},
        {48, 290, false, true},  {181, 314, false, true}, {100, 280, false, false},
        {50, 245, true, false},  {181, 277, true, false},
    };
    for (const auto& c : cases) {
        game.mState = Game::STATE_MENU;
        game.mRestartFrame = false;
        pointAt(c.x, c.y);
        window.input().button(0, true);
        const std::int64_t before = clock.counter();
        update();
        window.input().button(0, false);
        // This pass sees the button released, so the press of the next case counts as a new one.
        update();
        // Checks the aim first: if the cursor had not reached the point, the results below would
        // say nothing about the edges.
        ASSERT_EQ(input->cursor().position(), Vector3(c.x, c.y, 0));
        EXPECT_EQ(game.mState == Game::STATE_PLAYING, c.starts) << c.x << ", " << c.y;
        EXPECT_EQ(game.mRestartFrame, c.starts) << "play starts on a fresh frame";
        // Credits changes neither the state nor mRestartFrame, so it is recognised by the time it
        // takes: at least 10000 ms on the fixture's clock.
        const double waited = static_cast<double>(clock.counter() - before) / 1e6;
        EXPECT_EQ(waited >= 10000.0, c.credits) << c.x << ", " << c.y;
    }
    // None of the points above may have hit Quit; the click at (181, 353) below is the one that
    // does.
    EXPECT_FALSE(window.quitCode() == Input::kEscapeQuitCode);

    game.mState = Game::STATE_MENU;
    pointAt(181, 353);
    window.input().button(0, true);
    update();
    EXPECT_EQ(window.quitCode(), Input::kEscapeQuitCode);
}

// The crosshair is drawn centred in its picture: the picture's corner sits half a picture up and
// left of the point the buttons are tested at, and the point never leaves the picture.
TEST_F(InputTest, TheCursorIsTheCrosshairsCentreAndStaysOnThePicture) {
    EXPECT_EQ(input->cursor().position(), Vector3(320, 240, 0));
    // With a picture of 32 by 32 the corner lies 16 up and left of the centre, so (320, 240) gives
    // (304, 224).
    graphics().hudImages[3] = _GRAPHICS::Image(0, 0, 32, 32, nullptr);
    update();
    EXPECT_EQ(input->cursor().tile().position, Vector3(304, 224, 0));
    // Each motion starts where the last one ended: 639 - 5 is 634. The limits are 0 to 639 and 0
    // to 479. Two motions of -2000000000 in a row would leave the int range if they were added up
    // unclamped, and the final (10, 20) shows that no overshoot is stored.
    const struct {
        int dx, dy;
        float x, y;
    } moves[] = {
        {100000, 100000, 639, 479},       {-5, -5, 634, 474}, {-2000000000, 0, 0, 474},
        {-2000000000, -2000000000, 0, 0}, {10, 20, 10, 20},
    };
    for (const auto& m : moves) {
        window.input().mouseMotion(m.dx, m.dy);
        update();
        EXPECT_EQ(input->cursor().position(), Vector3(m.x, m.y, 0)) << m.dx << ", " << m.dy;
        EXPECT_EQ(window.input().cursorX(), static_cast<int>(m.x)) << "the pointer agrees";
    }
}

// Keys and clicks made during the credits end them and are spent: back in the menu, neither a
// held Return nor the held button acts until let go.
TEST_F(InputTest, AnyKeyOrClickEndsTheCreditsAndIsNotTakenByTheMenu) {
    const struct {
        bool key;
        std::uint8_t code;
    } cases[] = {{true, Key::Return}, {true, Key::Escape}, {false, 0}};
    for (const auto& c : cases) {
        game.mState = Game::STATE_MENU;
        int slice = 0;
        // The hook runs during the credits' wait and counts its slices. Slice 2 lets go of the
        // click that opened them, and slice 4 makes the new press, which can only count as new
        // because of that release.
        graphics().setWaitHook([&] {
            if (++slice == 2) {
                window.input().button(0, false); // the click on Credits ends
            } else if (slice == 4) {
                if (c.key) {
                    key(c.code, true);
                } else {
                    window.input().button(0, true);
                }
            }
        });
        pointAt(100, 300); // Credits
        window.input().button(0, true);
        const std::int64_t before = clock.counter();
        update();
        window.input().button(0, false);
        const double waited = static_cast<double>(clock.counter() - before) / 1e6;
        EXPECT_LT(waited, 1000.0) << "ended at the slice of the press " << int(c.code);
        // The count stops at 4 only if the wait ends with the slice of the press.
        EXPECT_EQ(slice, 4) << int(c.code);
        // The key or button is still down during these passes, so a menu that reacted to held
        // input would start, quit or reopen the credits.
        for (int pass = 0; pass < 3; ++pass) {
            update();
        }
        EXPECT_EQ(game.mState, Game::STATE_MENU) << int(c.code);
        EXPECT_EQ(slice, 4) << "the held button does not open the credits again";
        EXPECT_NE(window.quitCode(), Input::kEscapeQuitCode) << "Escape only left the credits";
        key(c.code, false);
        window.input().button(0, false);
        // A pass with everything released ends the spent state before the next case presses again.
        update();
    }
    // The hook holds references to slice and c, which are gone after the loop, so it must be
    // removed before anything else can wait.
    graphics().setWaitHook({});
    pointAt(100, 260); // onto Start
    update();
    key(Key::Return, true); // a fresh press acts again
    update();
    EXPECT_EQ(game.mState, Game::STATE_PLAYING);
}

// The cursor moved onto a button chooses it, Up and Down step through the buttons (round), and
// Return presses the chosen one: Start when nothing else was chosen.
TEST_F(InputTest, TheCursorOrUpAndDownChooseTheButtonThatReturnPresses) {
    EXPECT_EQ(input->menuChoice(), 0);
    // Press and release each get a pass, so every tap counts as one fresh press.
    const auto tap = [&](std::uint8_t code) {
        key(code, true);
        update();
        key(code, false);
        update();
    };
    // The choices are 0 Start, 1 Credits and 2 Quit. Down goes 0, 1, 2 and round to 0; Up from 0
    // goes round to 2.
    tap(Key::Down);
    EXPECT_EQ(input->menuChoice(), 1);
    tap(Key::Down);
    tap(Key::Down);
    EXPECT_EQ(input->menuChoice(), 0) << "round from Quit to Start";
    tap(Key::Up);
    EXPECT_EQ(input->menuChoice(), 2);
    pointAt(100, 300); // onto Credits
    update();
    EXPECT_EQ(input->menuChoice(), 1);
    // The cursor now rests on Credits without moving. It must not take the choice back in later
    // passes, or Up could not leave button 1.
    update();
    tap(Key::Up);
    EXPECT_EQ(input->menuChoice(), 0) << "the keys work from where the cursor chose";
    tap(Key::Return);
    EXPECT_EQ(game.mState, Game::STATE_PLAYING);

    game.mState = Game::STATE_MENU;
    // One Up reaches Quit, so the choice is still Start here although the cursor lies on Credits.
    tap(Key::Up); // Quit
    tap(Key::Return);
    EXPECT_EQ(window.quitCode(), Input::kEscapeQuitCode);
}

TEST_F(InputTest, HeldLevelKeyLoadsTheNextLevelOnEveryPassInAnyState) {
    const struct {
        std::uint8_t code;
        int state;
    } cases[] = {{Key::K, Game::STATE_MENU}, {Key::L, Game::STATE_GAME_OVER}};
    for (const auto& c : cases) {
        game.mState = c.state;
        game.mLevel = 1;
        // The key goes down once and stays down, so every pass loads a level, unlike a jump. From
        // level 1 that gives 2, 3, then round to 1, then 2.
        key(c.code, true);
        std::vector<int> levels;
        for (int pass = 0; pass < 4; ++pass) {
            update();
            levels.push_back(game.mLevel);
        }
        key(c.code, false);
        EXPECT_EQ(levels, (std::vector<int>{2, 3, 1, 2})) << int(c.code);
        EXPECT_EQ(game.mState, c.state);
    }
}

TEST_F(InputTest, WheelStepsTruncateTowardZero) {
    // A step is 120 units and the rest is dropped toward zero: 359 gives 2, and -100 gives 0 where
    // rounding down would give -1.
    const struct {
        int delta, steps;
    } cases[] = {{-240, -2}, {100, 0}, {-100, 0}, {120, 1}, {359, 2}, {-360, -3}};
    for (const auto& c : cases) {
        EXPECT_EQ(MouseCursor::stepsFromWheel(c.delta), c.steps) << c.delta;
    }
    game.mState = Game::STATE_PLAYING;
    player().giveWeapon(_PLAYER::Player::KIND_SPREAD_SHOT, 0);
    window.input().wheel(-2); // from 0: slot 4 is empty, the search goes down to 3
    update();
    EXPECT_EQ(player().currentWeapon, 3);
    update();
    EXPECT_EQ(player().currentWeapon, 3) << "the wheel's motion is read once";
}

TEST_F(InputTest, LettersInGameOverActAsCommandsToo) {
    game.mState = Game::STATE_GAME_OVER;
    game.mLevel = 1;
    key(Key::D, true);
    key(Key::G, true);
    update();
    EXPECT_EQ(player().velocity.x, 0.15f);
    EXPECT_TRUE(player().godMode);
    update();
    EXPECT_TRUE(player().godMode) << "G toggles on a fresh press only";
    // D is still held, so this pass both pushes the player and loads a level. The expected speed
    // of 0 fixes their order: the push comes first and the load wipes it out.
    key(Key::K, true);
    update();
    EXPECT_EQ(game.mLevel, 2);
    EXPECT_EQ(player().velocity.x, 0.0f) << "the load after D put the player back at the start";
}

TEST_F(InputTest, LeftButtonShootsOnlyWhilePlayingAndEscapeQuitsOnlyOutsidePlay) {
    player().currentWeapon = 1;
    advance(300.0);
    game.mState = Game::STATE_PLAYING;
    window.input().button(0, true);
    update();
    EXPECT_EQ(player().getCurrentWeapon()->ammo(), 19);

    key(Key::Escape, true);
    update();
    EXPECT_NE(window.quitCode(), Input::kEscapeQuitCode) << "in play Escape pauses first";
    // Escape is not released in between, so quitting outside play acts on a key that is already
    // down. The left button is held too, but the cursor at (320, 240) is on no menu button.
    game.mState = Game::STATE_MENU;
    update();
    EXPECT_EQ(window.quitCode(), Input::kEscapeQuitCode);
}

// After game over, Return or a click (once the name is typed) goes back to the title menu with a
// fresh player: fists and pistol, no score, level 1, the key or click spent.
TEST_F(InputTest, ReturnOrAClickAfterGameOverGoesBackToTheMenuWithAFreshPlayer) {
    // Each round dirties the score, weapon and god mode again, so the second does not pass on what
    // the first had reset.
    for (const bool click : {false, true}) {
        game.mState = Game::STATE_GAME_OVER;
        player().addScore(40);
        player().giveWeapon(_PLAYER::Player::KIND_AUTOMATIC, 0);
        player().currentWeapon = _PLAYER::Player::AUTOMATIC;
        player().godMode = true;
        if (click) {
            window.input().button(0, true);
        } else {
            key(Key::Return, true);
        }
        update();
        EXPECT_EQ(game.mState, Game::STATE_MENU);
        EXPECT_EQ(player().getScore(), 0);
        EXPECT_EQ(player().currentWeapon, 0);
        EXPECT_EQ(player().getWeapon(_PLAYER::Player::AUTOMATIC), nullptr);
        EXPECT_NE(player().getWeapon(_PLAYER::Player::PISTOL), nullptr);
        EXPECT_FALSE(player().godMode);
        EXPECT_EQ(game.mLevel, 1);
        // The key or button is still down in this pass, now with the menu showing, where a fresh
        // Return would press Start.
        update();
        EXPECT_EQ(game.mState, Game::STATE_MENU) << "the same Return or click does not start";
        // Both are released whichever was used, and the pass after it makes the next round's input
        // a new press.
        window.input().button(0, false);
        key(Key::Return, false);
        update();
    }
}

TEST_F(InputTest, CursorWorldTargetIsTheCentreOfItsPictureInTheWorld) {
    // Half of 16 by 10 is 8 and 5, so with the cursor at (200, 150) the picture's corner lies at
    // (192, 145).
    graphics().hudImages[3] = _GRAPHICS::Image(0, 0, 16, 10, nullptr);
    // The locked camera shifts only the world target, and only in y: 150 + 100 = 250. The picture
    // stays in screen coordinates.
    graphics().lockCamera(100);
    pointAt(200, 150);
    update();
    EXPECT_EQ(input->cursor().worldTarget(), Vector3(200, 250, 0));
    EXPECT_EQ(input->cursor().tile().position, Vector3(192, 145, 0));
    EXPECT_EQ(input->cursor().tile().getImage(), &graphics().getHudImage(3));
    graphics().unlockCamera();
}

} // namespace

// - and = move the music a step, within 0 to 100, in the menu and in play (lifting a mute), and
// the level is shown for a second of the game's clock.
TEST_F(InputTest, MinusAndEqualsChangeTheMusicAndShowItForASecond) {
    SoundMix muted;
    muted.music = 20;
    muted.muted = true;
    sound.setMix(muted);
    // From 20 the steps of 10 give 10, 0, and 0 again at the lower limit, then 10 in play. The
    // last press changes nothing, so the music stays at 10.
    const struct {
        int state;
        std::uint8_t key;
        int music;
    } presses[] = {
        {Game::STATE_MENU, Key::Minus, 10},          {Game::STATE_MENU, Key::Minus, 0},
        {Game::STATE_MENU, Key::Minus, 0},           {Game::STATE_PLAYING, Key::Equals, 10},
        {Game::STATE_GAME_OVER, Key::Equals, 10}, // not on the game-over screen
    };
    for (const auto& p : presses) {
        game.mState = p.state;
        key(p.key, true);
        update();
        key(p.key, false);
        // Without this pass after the release, the repeated presses of the same key would look
        // like one held key.
        update();
        EXPECT_EQ(sound.mix().music, p.music);
    }
    EXPECT_FALSE(sound.mix().muted);
    EXPECT_EQ(sound.mix().effects, 100) << "the effects stay";
    EXPECT_EQ(input->volumeText(), "MUSIC 10");
    // The text is still there after 999 ms and gone at exactly 1000, so the end of the second is
    // not included.
    clock.advanceMs(999);
    EXPECT_EQ(input->volumeText(), "MUSIC 10");
    clock.advanceMs(1);
    EXPECT_EQ(input->volumeText(), "");
}
