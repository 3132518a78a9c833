// The whole game played by one script on the real content pack, from the menu through the three
// levels and their bosses to the name on the high-score table, without invulnerability and
// without the level key. The script is written by a bot that plays the game through the headless
// driver (tools/fullrun/make_runs.py); this test replays it once and checks both the run as a
// whole and each level's part of it (the level runs), so that one replay serves both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/ScriptedRun.h"

using scripted_run::find;
using scripted_run::Line;
using scripted_run::startsWith;

namespace {

struct LevelPart {
    int level;
    const char* boss; // its kind in the state log, with the comma
    int bossScore;
    // Levels 1 and 2 end at their exit, where the next level loads; level 3 ends at the Doctor's
    // defeat, whose final blow ends the game.
    float exitX;
};

constexpr LevelPart kParts[] = {
    {1, "mech,", 200, 9350.0f},
    {2, "dread,", 200, 9600.0f},
    {3, "doctor,", 3000, 0.0f},
};
constexpr double kLeastSeconds = 120.0;
constexpr int kLeastJumps = 5;

float num(const Line& l, const char* key) {
    return std::stof(l.at(key));
}

// A double jump: the second jump in the air, `jumps` going from 1 to 2. A wall jump: the push
// off a wall, the horizontal speed rising to 0.45 px/ms or more from below (running tops out at
// 0.37, the push is 0.5) while the body rises at the wall jump's speed (0.72 less a step of
// gravity) and `jumps` stays (a wall jump gives back the jump it takes).
struct Jumps {
    int doubles = 0;
    int walls = 0;
};

Jumps countJumps(const std::vector<Line>& log, std::size_t from, std::size_t to) {
    Jumps j;
    const Line* prev = nullptr;
    for (std::size_t i = from; i < to; ++i) {
        const Line& l = log[i];
        if (l.at("stepped") != "1") {
            continue;
        }
        if (prev != nullptr) {
            if (prev->at("jumps") == "1" && l.at("jumps") == "2") {
                ++j.doubles;
            }
            const float vy = num(l, "vy");
            if (std::fabs(num(l, "vx")) >= 0.45f && std::fabs(num(*prev, "vx")) < 0.45f &&
                vy >= -0.72f && vy <= -0.6f && l.at("jumps") == prev->at("jumps") &&
                l.at("jumps") != "0") {
                ++j.walls;
            }
        }
        prev = &l;
    }
    return j;
}

} // namespace

TEST(FullRun, EveryLevelPlayedThroughWithoutHelpFromTheMenuToTheHighScores) {
    // A table with an entry, so the score ranks below or above something.
    scripted_run::Run run("full-run", "1\nAAA 100\n");
    const std::string failed = run.play("full_run.script");
    ASSERT_TRUE(failed.empty()) << failed;
    const std::vector<Line>& log = run.log();
    std::ifstream table(run.game() / "score.tbl");
    const std::string scores((std::istreambuf_iterator<char>(table)),
                             std::istreambuf_iterator<char>());
    ASSERT_FALSE(log.empty());

    // After the splash: the menu of level 1.
    EXPECT_EQ(log.front().at("state"), "0");
    EXPECT_EQ(log.front().at("level"), "1");
    // Never invulnerable.
    for (const Line& l : log) {
        ASSERT_EQ(l.at("god"), "0") << "pass " << l.at("pass");
    }
    const std::size_t play = find(log, 0, [](const Line& l) { return l.at("state") == "1"; });
    ASSERT_LT(play, log.size()) << "Start was never clicked";

    std::map<int, float> lowest;
    std::size_t start = play;
    int gameOverScore = -1;
    for (const LevelPart& c : kParts) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string level = std::to_string(c.level);
        ASSERT_EQ(log[start].at("level"), level);
        const std::size_t boss =
            find(log, start, [&](const Line& l) { return startsWith(l.at("boss"), c.boss); });
        ASSERT_LT(boss, log.size()) << c.boss << " never came";
        ASSERT_EQ(log[boss].at("level"), level);
        const std::size_t beaten =
            find(log, boss, [](const Line& l) { return l.at("boss") == "-"; });
        ASSERT_LT(beaten, log.size()) << c.boss << " was never beaten";
        EXPECT_GE(std::stoi(log[beaten].at("score")),
                  std::stoi(log[boss].at("score")) + c.bossScore);

        std::size_t end = beaten;
        if (c.exitX > 0.0f) {
            end = find(log, beaten, [&](const Line& l) { return l.at("level") != level; });
            ASSERT_LT(end, log.size()) << "the exit was never reached";
            EXPECT_EQ(log[end].at("level"), std::to_string(c.level + 1));
            // Walked past the exit, not sent on by the level key: the last line of the level is
            // logged before the move of the step that crosses it.
            EXPECT_GT(num(log[end - 1], "px"), c.exitX - 10.0f);
            EXPECT_LT(num(log[end], "px"), 400.0f);
            EXPECT_EQ(log[end].at("health"), "1.00") << "a new level starts with full health";
        } else {
            // The defeat's own line is the end of the game.
            EXPECT_EQ(log[beaten].at("state"), "2");
            EXPECT_LE(num(log[beaten], "health"), 0.0f);
            gameOverScore = std::stoi(log[beaten].at("score"));
        }
        // Alive and playing all the way, whatever it cost.
        float least = 1.0f;
        for (std::size_t i = start; i < end; ++i) {
            ASSERT_EQ(log[i].at("state"), "1") << "pass " << log[i].at("pass");
            ASSERT_GT(num(log[i], "health"), 0.0f) << "pass " << log[i].at("pass");
            least = std::min(least, num(log[i], "health"));
        }
        lowest[c.level] = least;
        // Long enough to be a level worth playing, and the moves it needs were used.
        const double seconds = (std::stoi(log[end - 1].at("step")) -
                                std::stoi(log[start].at("step"))) *
                               static_cast<double>(num(log[boss], "frameTime")) / 1000.0;
        const Jumps jumps = countJumps(log, start, end);
        const double fight = (std::stoi(log[beaten].at("step")) - std::stoi(log[boss].at("step"))) *
                             static_cast<double>(num(log[boss], "frameTime")) / 1000.0;
        EXPECT_GE(seconds, kLeastSeconds) << "a level worth playing takes two minutes or more";
        EXPECT_GE(jumps.doubles, kLeastJumps);
        EXPECT_GE(jumps.walls, kLeastJumps);
        // The run took real damage: the level is not a walk.
        EXPECT_LT(least, 0.9f);
        std::printf("level %d: %.1f s, %d double jumps, %d wall jumps, lowest health %.2f, "
                    "boss fight %.1f s\n",
                    c.level, seconds, jumps.doubles, jumps.walls, static_cast<double>(least),
                    fight);
        start = end;
    }
    // The difficulty rises: the lowest health is highest on level 1 and lowest on level 3.
    EXPECT_GT(lowest[1], lowest[2]);
    EXPECT_GT(lowest[2], lowest[3]);

    // Game over: the name typed is in the table beside the old entry, and Return goes back to
    // the title menu.
    ASSERT_GT(gameOverScore, 0);
    EXPECT_NE(scores.find("RUN " + std::to_string(gameOverScore) + "\n"), std::string::npos)
        << scores;
    EXPECT_NE(scores.find("AAA 100\n"), std::string::npos) << scores;
    const std::size_t over = find(log, play, [](const Line& l) { return l.at("state") == "2"; });
    ASSERT_LT(over, log.size());
    const std::size_t menu = find(log, over, [](const Line& l) { return l.at("state") == "0"; });
    EXPECT_LT(menu, log.size()) << "Return never led back to the menu";
}
