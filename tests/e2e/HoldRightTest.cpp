// A player who only holds right and jumps in a steady rhythm must not get through a level: on each
// level (2 and 3 reached with the level key, since this is about their layout), with rhythms from
// rapid tapping to a jump every half second, single jumps and double jumps, no run meets a boss
// (none in the state log, the view never locked) or reaches the exit within 3,000 steps.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/ScriptedRun.h"

namespace fs = std::filesystem;
using scripted_run::Line;

namespace {

constexpr int kSteps = 3000;

// A press of the jump key every `period` steps; with `second` > 0 a second press that many steps
// after each (a double jump when it comes in the air).
struct Rhythm {
    int period;
    int second;
};

std::string describe(const Rhythm& r) {
    return "a jump every " + std::to_string(r.period) + " steps" +
           (r.second > 0 ? ", doubled after " + std::to_string(r.second) : "");
}

// Start, the level key tapped `level` - 1 times, then right held and the rhythm to the end.
std::string script(int level, const Rhythm& r) {
    std::string s = "pass 3 key down Return\npass 5 key up Return\n";
    int step = 2;
    for (int i = 1; i < level; ++i) {
        s += "step " + std::to_string(step) + " key down K\nstep " + std::to_string(step + 1) +
             " key up K\n";
        step += 2;
    }
    s += "step " + std::to_string(step) + " key down D\n";
    const auto press = [&](int at) {
        s += "step " + std::to_string(at) + " key down W\nstep " + std::to_string(at + 1) +
             " key up W\n";
    };
    for (int t = step + 2; t + r.second + 1 < kSteps; t += r.period) {
        press(t);
        if (r.second > 0) {
            press(t + r.second);
        }
    }
    s += "step " + std::to_string(kSteps) + " quit\n";
    return s;
}

struct Outcome {
    std::string problem; // empty when the run stayed short of the boss and the exit
    float furthestX = 0.0f;
};

Outcome play(const fs::path& dir, int level, const Rhythm& r) {
    fs::create_directories(dir);
    // A folder of its own: a run whose player dies writes the high-score table.
    const fs::path game = dir / "game";
    fs::copy(SKARNVEIL_GAME_FOLDER, game, fs::copy_options::recursive);
    std::ofstream(dir / "hold-right.script") << script(level, r);
    // A run whose player dies stops stepping; the pass limit ends it soon after.
    scripted_run::Driver{.game = game,
                         .log = dir / "state.log",
                         .options = "--max-passes " + std::to_string(kSteps * 5 + 4000),
                         .script = dir / "hold-right.script",
                         .errors = "/dev/null"}
        .run();
    const std::vector<Line> log = scripted_run::readLog(dir / "state.log");
    Outcome out;
    if (log.empty()) {
        out.problem = "no state log";
        return out;
    }
    bool played = false;
    for (const Line& l : log) {
        if (l.at("state") != "1") {
            continue;
        }
        played = played || l.at("level") == std::to_string(level);
        if (!played) {
            continue;
        }
        out.furthestX = std::max(out.furthestX, std::stof(l.at("px")));
        if (l.at("boss") != "-" || l.at("locked") != "0") {
            out.problem = "met the boss at step " + l.at("step") + ", x " + l.at("px");
            return out;
        }
        if (l.at("level") != std::to_string(level)) {
            out.problem = "reached the exit at step " + l.at("step");
            return out;
        }
    }
    if (!played) {
        out.problem = "level " + std::to_string(level) + " never started";
    }
    return out;
}

class HoldRight : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(HoldRight, NoSteadyRhythmOfJumpsReachesTheBossOrTheExit) {
    const int level = GetParam();
    const std::vector<Rhythm> rhythms = {
        {2, 0}, {5, 0}, {12, 0}, {25, 0}, // single presses, rapid tapping to every half second
        {25, 6}, {45, 19}, {60, 19},      // double jumps: soon after the first, at its top
    };
    const fs::path root = fs::temp_directory_path() /
                          ("skarnveil-hold-right-" + std::to_string(level) + "-" +
                           std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // Each rhythm in its own run, side by side.
    std::vector<std::future<Outcome>> runs;
    for (std::size_t i = 0; i < rhythms.size(); ++i) {
        runs.push_back(std::async(std::launch::async, play, root / ("run" + std::to_string(i)),
                                  level, rhythms[i]));
    }
    for (std::size_t i = 0; i < rhythms.size(); ++i) {
        const Outcome out = runs[i].get();
        EXPECT_TRUE(out.problem.empty()) << describe(rhythms[i]) << ": " << out.problem;
        std::printf("level %d, %s: furthest x %.0f\n", level, describe(rhythms[i]).c_str(),
                    static_cast<double>(out.furthestX));
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Levels, HoldRight, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
