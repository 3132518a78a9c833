#include <gtest/gtest.h>

#include <optional>

#include "Game/Input.h"
#include "Game/Scoreboard.h"
#include "Platform/KeyCodes.h"
#include "Player/PlayerFixture.h"
#include "support/TempFolder.h"

namespace {

using playertest::PlayerWorld;
namespace Key = Platform::Key;

// Game over with a score that ranks, so that the table takes a name, and the input reading the
// keyboard once a pass.
class NameEntryTest : public PlayerWorld {
protected:
    NameEntryTest() : scores((folder / Scoreboard::FILE_NAME).string()) {
        scores.insertScore(10);
        scores.insertScore(500);
        game.mScoreboard = &scores;
        input.emplace(window, nullptr);
        game.mInput = &*input;
        input->initCursor();
        game.mState = Game::STATE_GAME_OVER;
    }
    ~NameEntryTest() override {
        game.mInput = nullptr;
        game.mScoreboard = nullptr;
    }
    void pass() { input->update(); }
    void key(std::uint8_t code, bool down) { window.input().keyEvent(code, down); }
    // The first letters of the new entry's name (the best score's).
    std::string typed(std::size_t n) const { return scores.getEntry(0).substr(0, n); }

    testsupport::TempFolder folder;
    Scoreboard scores;
    std::optional<Input> input;
};

// A letter held over several passes is typed once; pressed again it is typed again. Letters
// held on while another is pressed are not typed with it.
TEST_F(NameEntryTest, OnlyNewlyPressedLettersAreTyped) {
    ASSERT_TRUE(scores.isEnteringName());
    key(Key::Z, true);
    for (int i = 0; i < 4; ++i) {
        pass();
    }
    EXPECT_EQ(typed(1), "Z");
    EXPECT_NE(typed(2), "ZZ") << "a held letter is typed once: " << scores.getEntry(0);
    EXPECT_TRUE(scores.isEnteringName());

    key(Key::Z, false);
    pass();
    key(Key::Z, true);
    pass();
    pass();
    EXPECT_EQ(typed(2), "ZZ") << "pressed again, typed again";
    EXPECT_NE(typed(3), "ZZZ") << scores.getEntry(0);

    key(Key::Q, true); // Z still held
    pass();
    EXPECT_EQ(typed(3), "ZZQ");
}

} // namespace
