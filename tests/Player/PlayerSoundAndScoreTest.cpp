/*
 * Drives the player's health changes and the input passes against a sound manager mixed by hand
 * and a score table on disk, then asks those two what happened. Nothing plays in real time: a
 * sound moves on only when the test advances the manager, so each check sees an exact moment. The
 * sound files have to exist before a test plays them, and the game borrows both objects through
 * plain pointers, so the fixture sets up and takes down in a fixed order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "Game/Input.h"
#include "Game/Scoreboard.h"
#include "Platform/Audio.h"
#include "Platform/KeyCodes.h"
#include "Player/PlayerFixture.h"
#include "Sound/SoundCatalogue.h"
#include "Sound/WavFixture.h"

namespace {

namespace fs = std::filesystem;
using playertest::PlayerWorld;

// The player and the input with real sounds (mixed by hand) and a real score table, both kept
// in a folder of the test's own.
class PlayerSoundAndScoreTest : public PlayerWorld {
protected:
    PlayerSoundAndScoreTest()
        : dir(fs::temp_directory_path() /
              ("skarnveil_player_sound_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // The name holds the process id and the test's name, so parallel runs don't meet; a folder
        // left under a reused id is emptied first, or its old score table would be read.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int id : {1, 3, 5, 13, 14, 15, 16, 22}) {
            wav::write(dir / _SOUND::CATALOGUE[id].path, wav::pcmMs({}, 50));
        }
        sounds = std::make_unique<SoundManager>(Platform::Audio::openManual(), dir.string());
        game.mSoundManager = sounds.get();
        scores = std::make_unique<Scoreboard>((dir / "score.tbl").string());
        game.mScoreboard = scores.get();
    }
    ~PlayerSoundAndScoreTest() override {
        // The base fixture is destroyed after this class's members, so the game goes back to the
        // base's sound manager here and never points at a freed one.
        game.mSoundManager = &sound;
        game.mScoreboard = nullptr;
        fs::remove_all(dir);
    }
    bool grunting() const {
        return sounds->isPlaying(14) || sounds->isPlaying(15) || sounds->isPlaying(16);
    }

    fs::path dir;
    std::unique_ptr<SoundManager> sounds;
    std::unique_ptr<Scoreboard> scores;
};

TEST_F(PlayerSoundAndScoreTest, TheFallIntoGameOverHandsTheScoreOverOnce) {
    player().addScore(1234);
    // Amounts are hundredths of full health: 1.0 falls to 0.5 here and to 0 on the next call,
    // which ends the game.
    player().changeHealth(-50.0f);
    EXPECT_EQ(scores->count(), 0);
    player().changeHealth(-50.0f);
    EXPECT_EQ(game.mState, Game::STATE_GAME_OVER);
    ASSERT_EQ(scores->count(), 1);
    EXPECT_NE(scores->getEntry(0).find("1234"), std::string::npos) << scores->getEntry(0);
    player().changeHealth(-101.0f); // a further fatal blow in game over
    EXPECT_EQ(scores->count(), 1);
}

TEST_F(PlayerSoundAndScoreTest, HurtGruntsOnceAtATimeEvenInGodMode) {
    player().godMode = true;
    player().changeHealth(-1.0f);
    EXPECT_EQ(player().health, 1.0f);
    EXPECT_TRUE(grunting());
    // Counts the three grunts one by one, since which of them plays is not fixed.
    int playing = 0;
    for (int id = 14; id <= 16; ++id) {
        playing += sounds->isPlaying(id) ? 1 : 0;
    }
    player().changeHealth(-1.0f);
    int after = 0;
    for (int id = 14; id <= 16; ++id) {
        after += sounds->isPlaying(id) ? 1 : 0;
    }
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(after, 1) << "no second grunt over the first";
    sounds->advance(100.0);
    EXPECT_FALSE(grunting());
    player().changeHealth(5.0f);
    EXPECT_FALSE(grunting()) << "healing is silent";
}

// Start plays the music of the level that is loaded, looping: level 1 -> 1, 2 -> 3, 3 -> 5.
TEST_F(PlayerSoundAndScoreTest, StartPlaysTheCurrentLevelsMusicLooping) {
    const struct { int level, music; } cases[] = {{1, 1}, {2, 3}, {3, 5}};
    Input input(window, nullptr);
    input.initCursor();
    for (const auto& c : cases) {
        game.mState = Game::STATE_MENU;
        game.mLevel = c.level;
        // Mouse motion is relative, so the distance from the cursor's present place brings it to
        // (100, 260) in each round.
        const Vector3 at = input.cursor().position();
        window.input().mouseMotion(static_cast<int>(100 - at.x), static_cast<int>(260 - at.y));
        window.input().button(0, true);
        input.update();
        window.input().button(0, false);
        input.update();
        EXPECT_EQ(game.mState, Game::STATE_PLAYING);
        sounds->advance(200.0); // four times the sound's length
        for (int id : {1, 3, 5}) {
            EXPECT_EQ(sounds->isPlaying(id), id == c.music) << "level " << c.level;
        }
        // Looping music doesn't end by itself; left on, it would fail the next level's check that
        // only its own music plays.
        sounds->stop(c.music);
    }
}

// Letters newly pressed in one pass go to the name in alphabetical order, and still act as
// commands (D runs).
TEST_F(PlayerSoundAndScoreTest, GameOverLettersTypeTheNameAndStillCommand) {
    scores->insertScore(10);
    scores->insertScore(500);
    ASSERT_TRUE(scores->isEnteringName());
    Input input(window, nullptr);
    input.initCursor();
    game.mState = Game::STATE_GAME_OVER;
    // Z gets a pass of its own. Pressed together with the others it would be sorted last and give
    // BDZ.
    window.input().keyEvent(Platform::Key::Z, true);
    input.update();
    window.input().keyEvent(Platform::Key::D, true);
    window.input().keyEvent(Platform::Key::B, true);
    input.update(); // Z is held, not new: B then D
    EXPECT_EQ(scores->getEntry(0).substr(0, 3), "ZBD") << scores->getEntry(0);
    EXPECT_EQ(player().velocity.x, 0.15f);
}

} // namespace
