#include "Game/LevelTimer.h"
#include "Game/TimesTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(TimesTableText, EveryValidRecordIsReadAndAnythingElseMakesItPartial) {
    using Best = std::array<int, 4>;
    const struct {
        const char* text;
        Best best; // game, level 1 to 3
        bool whole;
    } cases[] = {
        {"", {0, 0, 0, 0}, true},
        {"game 9000\nlevel1 3000\nlevel2 3100\nlevel3 2900\n", {9000, 3000, 3100, 2900}, true},
        {"\n  level3   77  \r\n\n", {0, 0, 0, 77}, true},
        {"level1 3000\nlevel1 2500\n", {0, 2500, 0, 0}, false}, // repeated: the better kept
        {"level1 2500\nlevel1 3000\n", {0, 2500, 0, 0}, false},
        {"level1 0\nlevel2 -5\nlevel3 +7\n", {0, 0, 0, 0}, false},
        {"level1 3000 extra\n", {0, 0, 0, 0}, false},
        {"level4 10\nLEVEL1 10\ngame\n", {0, 0, 0, 0}, false},
        {"level2 2147483648\nlevel3 12", {0, 0, 0, 12}, false},
        {"3\nAAA 300\n", {0, 0, 0, 0}, false}, // a score table is not a times table
    };
    for (const auto& c : cases) {
        bool whole = !c.whole;
        EXPECT_EQ(parseTimesTable(c.text, &whole), c.best) << c.text;
        EXPECT_EQ(whole, c.whole) << c.text;
    }
}

TEST(TimesFormat, StepsReadAsMinutesSecondsAndHundredths) {
    const struct {
        int steps;
        bool sign;
        const char* text;
    } cases[] = {
        {0, false, "0:00.00"},      {1, false, "0:00.01"},      {59, false, "0:00.98"},
        {60, false, "0:01.00"},     {3630, false, "1:00.50"},   {5570, false, "1:32.83"},
        {216000, false, "60:00.00"}, {-30, true, "-0:00.50"},   {30, true, "+0:00.50"},
        {0, true, "+0:00.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatSteps(c.steps, c.sign), c.text) << c.steps;
    }
}

class LevelTimerTest : public ::testing::Test {
protected:
    void seed(const std::string& text) { std::ofstream(folder_ / "times.tbl") << text; }
    // Plays `steps` steps of the level being timed, then its end.
    static void playThrough(LevelTimer& timer, int steps, bool helped = false) {
        for (int s = 0; s < steps; ++s) {
            timer.step(helped);
        }
        timer.finishLevel();
    }
    std::string path() const { return (folder_ / "times.tbl").string(); }
    std::string file() const { return readAll(folder_ / "times.tbl"); }

    testsupport::TempFolder folder_;
};

// A level's split is its time against the best before it; only a better, unhelped time is kept.
TEST_F(LevelTimerTest, TheSplitIsTakenAgainstTheBestAndOnlyABetterTimeIsKept) {
    const struct {
        const char* name;
        const char* before;
        int steps;
        bool helped;
        int delta;
        bool newBest;
        const char* after;
    } cases[] = {
        {"first time", "", 300, false, 300, true, "level2 300\n"},
        {"ahead", "level2 400\n", 300, false, -100, true, "level2 300\n"},
        {"behind", "level2 200\n", 300, false, 100, false, "level2 200\n"},
        {"equal", "level2 300\n", 300, false, 0, false, "level2 300\n"},
        {"ahead but invulnerable", "level2 400\n", 300, true, -100, true, "level2 400\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seed(c.before);
        TimesTable table(path());
        LevelTimer timer(table);
        timer.startLevel(1);
        playThrough(timer, 50);
        timer.startLevel(2);
        // The split of level 1 is shown for its few seconds of the next level, then goes.
        EXPECT_TRUE(timer.splitShown());
        EXPECT_EQ(timer.split().level, 1);
        playThrough(timer, c.steps, c.helped);
        ASSERT_TRUE(timer.splitShown());
        const Split& split = timer.split();
        EXPECT_EQ(split.level, 2);
        EXPECT_EQ(split.steps, c.steps);
        EXPECT_EQ(split.delta(), c.delta);
        EXPECT_EQ(split.newBest(), c.newBest);
        EXPECT_EQ(split.kept, !c.helped);
        // Level 1 had no best: 50 steps is one now.
        EXPECT_EQ(file(), std::string("level1 50\n") + c.after);
        timer.startLevel(3);
        for (int s = 0; s < LevelTimer::kSplitShownSteps; ++s) {
            timer.step(false);
        }
        EXPECT_FALSE(timer.splitShown());
    }
}

TEST_F(LevelTimerTest, TheGamesTimeIsTheRunsLevelsPlayedThroughInOneRun) {
    seed("game 1000\n");
    TimesTable table(path());
    LevelTimer timer(table);
    timer.startLevel(1);
    playThrough(timer, 100);
    timer.step(false); // between the exit and the load: not the level's, not the next one's
    timer.startLevel(2);
    playThrough(timer, 200);
    timer.startLevel(3);
    for (int s = 0; s < 250; ++s) {
        timer.step(false);
    }
    EXPECT_EQ(timer.runSteps(), 550) << "the level being played counts";
    EXPECT_FALSE(timer.gameFinished());
    timer.finishLevel();
    timer.finishLevel(); // the end of the game is taken once
    ASSERT_TRUE(timer.gameFinished());
    EXPECT_EQ(timer.gameSplit().steps, 550);
    EXPECT_EQ(timer.gameSplit().delta(), -450);
    EXPECT_EQ(TimesTable(path()).best(TimesTable::kGame), 550);

    // A new game starts a new run; one that skips a level with the level key is not kept.
    timer.startLevel(1);
    EXPECT_EQ(timer.runSteps(), 0);
    EXPECT_FALSE(timer.gameFinished());
    for (int s = 0; s < 10; ++s) {
        timer.step(false);
    }
    timer.startLevel(2); // the level key
    playThrough(timer, 10);
    timer.startLevel(3);
    playThrough(timer, 10);
    ASSERT_TRUE(timer.gameFinished());
    EXPECT_EQ(timer.gameSplit().steps, 20);
    EXPECT_FALSE(timer.gameSplit().kept);
    EXPECT_EQ(TimesTable(path()).best(TimesTable::kGame), 550);
}

} // namespace
