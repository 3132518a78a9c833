#include "Game/Input.h"

#include "Game/Game.h"
#include "Game/Scoreboard.h"
#include "Graphics/Graphics.h"
#include "Physics/Vector3.h"
#include "Platform/InputState.h"
#include "Platform/KeyCodes.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"

namespace {

namespace Key = Platform::Key;

// Letter keys in alphabetical order, as the name entry hands them to the scoreboard.
constexpr std::uint8_t kLetterKeys[26] = {Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G,
                                          Key::H, Key::I, Key::J, Key::K, Key::L, Key::M, Key::N,
                                          Key::O, Key::P, Key::Q, Key::R, Key::S, Key::T, Key::U,
                                          Key::V, Key::W, Key::X, Key::Y, Key::Z};

// The level key is K; L acts as it too, since the key was long bound to L's code.
constexpr std::uint8_t kLevelKeys[] = {Key::K, Key::L};

// The music of each level, by sound id: levels 1, 2 and 3.
constexpr int kLevelMusic[] = {1, 3, 5};

} // namespace

Input::Input(Platform::Window& window, const _GRAPHICS::Image* cursorImage)
    : window_(window), mKeyboard(window), mCursor(window, cursorImage) {
    mResult = mCursor.setUp();
    if (mResult < 0) {
        window_.postQuit(kNoMouseQuitCode);
    }
    mCursor.update();
}

Input::~Input() {
    mKeyboard.unacquire();
    mCursor.unacquire();
}

void Input::initCursor() {
    acquire();
    mCursor.show();
    // Keys pressed during the opening logo are not commands for the menu.
    latchHeldInput();
}

void Input::latchHeldInput() {
    Platform::InputState& state = window_.input();
    state.dropKeyTaps();
    state.dropButtonTaps();
    for (std::size_t k = 0; k < mKeys.size(); ++k) {
        latchedKeys_[k] = state.keyDown(static_cast<std::uint8_t>(k));
        if (latchedKeys_[k]) {
            mKeys[k] = 0;
            mPrevKeys[k] = 0;
        }
    }
    mCursor.latchHeldButtons();
}

// Both devices are always asked; only a report of being already acquired counts as success, so
// the pass in which acquisition first succeeds reads nothing.
bool Input::acquire() {
    const bool keyboard = mKeyboard.acquire() > 0;
    const bool mouse = mCursor.acquire() > 0;
    return keyboard && mouse;
}

void Input::update() {
    if (!acquire()) {
        return;
    }
    mPrevKeys = mKeys;
    mKeyboard.getState(mKeys);
    // A latched key reads as up until it has been let go.
    for (std::size_t k = 0; k < mKeys.size(); ++k) {
        if (latchedKeys_[k]) {
            if ((mKeys[k] & 0x80) != 0) {
                mKeys[k] = 0;
            } else {
                latchedKeys_[k] = false;
            }
        }
    }
    mCursor.update();
    if (gGame != nullptr && gGame->mPlayer != nullptr) {
        gGame->mPlayer->aim(mCursor.position());
    }
    enterName();
    commands();
    volumeKeys();
}

void Input::enterName() {
    if (gGame == nullptr || gGame->mState != Game::STATE_GAME_OVER ||
        gGame->mScoreboard == nullptr || !gGame->mScoreboard->isEnteringName()) {
        return;
    }
    for (int i = 0; i < 26; ++i) {
        if (newlyPressed(kLetterKeys[i])) {
            gGame->mScoreboard->enterLetter(static_cast<char>('A' + i));
        }
    }
}

// In every state, in this order; letters typed into a name act as commands too.
void Input::commands() {
    if (gGame == nullptr) {
        return;
    }
    Game& game = *gGame;
    _PLAYER::Player* player = game.mPlayer;
    if (player != nullptr) {
        if (held(Key::A)) {
            player->accelerateX(-_PLAYER::Player::RUN_ACCELERATION);
        }
        if (held(Key::D)) {
            player->accelerateX(_PLAYER::Player::RUN_ACCELERATION);
        }
        if (newlyPressed(Key::G)) {
            player->toggleGodMode();
        }
    }
    if (held(kLevelKeys[0]) || held(kLevelKeys[1])) {
        game.loadLevel(game.mLevel % 3 + 1);
    }
    if (player != nullptr && (newlyPressed(Key::W) || newlyPressed(Key::Space))) {
        player->jump(_PLAYER::Player::JUMP_SPEED);
    }
    if (mCursor.buttonHeld(0)) {
        if (game.mState == Game::STATE_PLAYING && player != nullptr) {
            player->shoot(mCursor.worldTarget());
        } else if (game.mState == Game::STATE_MENU) {
            menuButtons();
        }
    }
    // Return in the menu presses the chosen button, Start unless another was chosen (a gamepad's
    // Start is Return too).
    if (game.mState == Game::STATE_MENU) {
        chooseInMenu();
        if (newlyPressed(Key::Return)) {
            pressMenuButton(menuChoice_);
        }
    }
    const int steps = mCursor.wheelSteps();
    if (steps != 0 && player != nullptr) {
        player->cycleWeapon(steps);
    }
    // In play Escape pauses first (the pause asks for a second one to quit).
    if (held(Key::Escape) && game.mState != Game::STATE_PLAYING) {
        window_.postQuit(kEscapeQuitCode);
        return;
    }
    leaveGameOver();
}

// Once the name is typed (or none is asked for), Return or a click goes back to the title menu
// with a fresh player. The key or click that did it is spent: it does not act in the menu.
void Input::leaveGameOver() {
    Game& game = *gGame;
    if (game.mState != Game::STATE_GAME_OVER ||
        (game.mScoreboard != nullptr && game.mScoreboard->needsName())) {
        return;
    }
    if (newlyPressed(Key::Return) || mCursor.buttonPressed(0)) {
        game.startNewGame();
        menuChoice_ = 0;
        latchHeldInput();
    }
}

// Only the first button that holds the cursor acts.
void Input::menuButtons() {
    const Vector3 at = mCursor.position();
    if (START_BUTTON.contains(at.x, at.y)) {
        pressMenuButton(0);
    } else if (CREDITS_BUTTON.contains(at.x, at.y)) {
        pressMenuButton(1);
    } else if (QUIT_BUTTON.contains(at.x, at.y)) {
        pressMenuButton(2);
    }
}

void Input::chooseInMenu() {
    const Vector3 at = mCursor.position();
    if (mCursor.moved()) {
        const Button* buttons[] = {&START_BUTTON, &CREDITS_BUTTON, &QUIT_BUTTON};
        for (int b = 0; b < 3; ++b) {
            if (buttons[b]->contains(at.x, at.y)) {
                menuChoice_ = b;
            }
        }
    }
    if (newlyPressed(Key::Up)) {
        menuChoice_ = (menuChoice_ + 2) % 3;
    }
    if (newlyPressed(Key::Down)) {
        menuChoice_ = (menuChoice_ + 1) % 3;
    }
}

void Input::pressMenuButton(int button) {
    menuChoice_ = button;
    switch (button) {
    case 0:
        startPlaying();
        break;
    case 1:
        if (gGame->mGraphics != nullptr) {
            gGame->mGraphics->showCredits();
        }
        // The key or click that ended the credits, and any pressed during them, are spent.
        latchHeldInput();
        break;
    default:
        window_.postQuit(kEscapeQuitCode);
        break;
    }
}

void Input::startPlaying() {
    Game& game = *gGame;
    game.mState = Game::STATE_PLAYING;
    game.mRestartFrame = true;
    const int level = game.mLevel >= 1 && game.mLevel <= 3 ? game.mLevel : 1;
    if (game.mSoundManager != nullptr) {
        game.mSoundManager->play(kLevelMusic[level - 1], true, false);
    }
}
