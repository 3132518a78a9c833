// Each level played from its start to its end on the real content pack without invulnerability:
// the proof that a player who takes every hit can finish it. Levels 2 and 3 are reached with the
// level key, so with the fists, the pistol and full health. The scripts are written by
// tools/fullrun/make_level_runs.py into tests/data/level_runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/ScriptedRun.h"

using scripted_run::find;
using scripted_run::Line;
using scripted_run::startsWith;

namespace {

struct LevelRun {
    int level;
    const char* boss; // its kind in the state log, with the comma
    int bossScore;
    // Levels 1 and 2 end at their exit, where the next level loads; level 3 ends at the Doctor's
    // defeat, whose final blow ends the game.
    float exitX;
};

void PrintTo(const LevelRun& c, std::ostream* out) {
    *out << "level " << c.level;
}

class LevelRuns : public ::testing::TestWithParam<LevelRun> {};

} // namespace

TEST_P(LevelRuns, FinishTheLevelWithoutInvulnerability) {
    const LevelRun& c = GetParam();
    const std::string level = std::to_string(c.level);
    scripted_run::Run run("level-run-" + level, "");
    const std::string failed = run.play("level_runs/level" + level + ".script");
    ASSERT_TRUE(failed.empty()) << failed;
    const std::vector<Line>& log = run.log();
    ASSERT_FALSE(log.empty());

    for (const Line& l : log) {
        ASSERT_EQ(l.at("god"), "0") << "pass " << l.at("pass");
    }
    // Start, and the level key's loads before the first steps are out.
    const std::size_t play = find(log, 0, [](const Line& l) { return l.at("state") == "1"; });
    ASSERT_LT(play, log.size()) << "Start was never clicked";
    const std::size_t start = find(log, play, [&](const Line& l) { return l.at("level") == level; });
    ASSERT_LT(start, log.size()) << "level " << level << " was never loaded";
    EXPECT_LE(std::stoi(log[start].at("step")), 10);

    const std::size_t boss =
        find(log, start, [&](const Line& l) { return startsWith(l.at("boss"), c.boss); });
    ASSERT_LT(boss, log.size()) << c.boss << " never came";
    EXPECT_EQ(log[boss].at("level"), level);
    const std::size_t beaten = find(log, boss, [](const Line& l) { return l.at("boss") == "-"; });
    ASSERT_LT(beaten, log.size()) << c.boss << " was never beaten";
    EXPECT_GE(std::stoi(log[beaten].at("score")), std::stoi(log[boss].at("score")) + c.bossScore);

    std::size_t end = beaten;
    if (c.exitX > 0.0f) {
        end = find(log, beaten, [&](const Line& l) { return l.at("level") != level; });
        ASSERT_LT(end, log.size()) << "the exit of level " << level << " was never reached";
        EXPECT_EQ(log[end].at("level"), std::to_string(c.level + 1));
        // The last line of the level is logged before the move of the step that crosses the exit.
        EXPECT_GT(std::stof(log[end - 1].at("px")), c.exitX - 10.0f);
        EXPECT_EQ(log[end].at("health"), "1.00") << "a new level starts with full health";
    } else {
        // The defeat's own line is the end of the game.
        EXPECT_EQ(log[beaten].at("state"), "2");
        EXPECT_LE(std::stof(log[beaten].at("health")), 0.0f);
    }
    // Alive and playing all the way, whatever it cost.
    float lowest = 1.0f;
    for (std::size_t i = start; i < end; ++i) {
        ASSERT_EQ(log[i].at("state"), "1") << "pass " << log[i].at("pass");
        const float health = std::stof(log[i].at("health"));
        ASSERT_GT(health, 0.0f) << "pass " << log[i].at("pass");
        lowest = std::min(lowest, health);
    }
    // The run took real damage: the level is not a walk.
    EXPECT_LT(lowest, 0.9f);
    std::printf("level %d: lowest health %.2f\n", c.level, static_cast<double>(lowest));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRuns,
                         ::testing::Values(LevelRun{1, "mech,", 200, 9350.0f},
                                           LevelRun{2, "dread,", 200, 9600.0f},
                                           LevelRun{3, "doctor,", 3000, 0.0f}),
                         [](const ::testing::TestParamInfo<LevelRun>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });
