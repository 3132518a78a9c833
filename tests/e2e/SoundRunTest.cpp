#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../Sound/WavFixture.h"
#include "Sound/SoundCatalogue.h"
#include "support/ScriptedRun.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using state_log::Line;
using state_log::num;

bool plays(const Line& line, int id) {
    const std::vector<int> ids = state_log::numbers(line, "sounds");
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const Line& atStep(const std::vector<Line>& log, int step) {
    for (const Line& line : log) {
        if (num(line, "stepped") == 1 && num(line, "step") >= step) {
            return line;
        }
    }
    static const Line none;
    ADD_FAILURE() << "no step " << step;
    return none;
}

// Headless runs mix sound by hand on the run's clock: sounds start from the menu and the weapons
// and end after their length, as they would on a device.
TEST(SoundRunTest, MenuStartsTheLevelMusicAndEffectsEndOnTheRunsClock) {
    const testsupport::TempFolder folder;
    const fs::path& dir = folder.path();
    const fs::path game = dir / "game";
    fs::create_directories(game);
    wav::write(game / _SOUND::CATALOGUE[1].path, wav::pcmMs({}, 500));  // level 1 music
    wav::write(game / _SOUND::CATALOGUE[3].path, wav::pcmMs({}, 500));  // level 2 music
    wav::write(game / _SOUND::CATALOGUE[13].path, wav::pcmMs({}, 200)); // swoosh

    std::ofstream(dir / "run.txt") << "pass 2 mouse -200 20\n" // the cursor onto Start
                                      "pass 100 button down 0\n"
                                      "pass 101 button up 0\n"
                                      "step 10 button down 0\n" // a punch
                                      "step 11 button up 0\n"
                                      "step 40 key down K\n" // the next level
                                      "step 41 key up K\n"
                                      "step 60 quit\n";
    const int status = scripted_run::Driver{.game = game,
                                            .log = dir / "state.log",
                                            .script = dir / "run.txt",
                                            .errors = dir / "stderr.txt"}
                           .run();
    ASSERT_EQ(status, 0) << std::ifstream(dir / "stderr.txt").rdbuf();
    const std::vector<Line> log = state_log::readLog(dir / "state.log");
    ASSERT_GT(log.size(), 100u);

    EXPECT_TRUE(state_log::numbers(log[99], "sounds").empty()) << "nothing plays in the menu";
    EXPECT_EQ(num(log[99], "state"), 0);
    const Line& playing = atStep(log, 5);
    EXPECT_TRUE(plays(playing, 1));
    EXPECT_FALSE(plays(playing, 13));
    EXPECT_TRUE(plays(atStep(log, 12), 13));
    // 200 ms later the swoosh has ended; the 500 ms music goes round.
    const Line& later = atStep(log, 38);
    EXPECT_FALSE(plays(later, 13));
    EXPECT_TRUE(plays(later, 1));
    // Loading level 2 stops level 1's music and starts its own.
    const Line& level2 = atStep(log, 45);
    EXPECT_FALSE(plays(level2, 1));
    EXPECT_TRUE(plays(level2, 3));
    fs::remove_all(dir);
}

} // namespace
