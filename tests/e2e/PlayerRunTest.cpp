#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/ScriptedRun.h"

namespace fs = std::filesystem;

namespace {

using state_log::Line;
using state_log::num;

// Plays the small level of tests/data/player/e2e: a floor, a hazard box that costs a tenth of
// health on the way, and a one-way ledge holding a health and a spread-shot pickup.
class PlayerRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs of the suite from other checkouts out of our folder.
        dir =
            fs::temp_directory_path() / ("skarnveil-e2e-player-run-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(SKARNVEIL_TEST_DATA "/player/e2e", dir / "game", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    int drive(const std::string& script) {
        std::ofstream(dir / "run.txt") << script;
        return scripted_run::Driver{.game = dir / "game",
                                    .log = dir / "state.log",
                                    .script = dir / "run.txt",
                                    .errors = dir / "stderr.txt"}
            .run();
    }
    // The first line of a step at or after the given step number.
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

    fs::path dir;
};

} // namespace

TEST_F(PlayerRunTest, StartRunJumpOntoTheLedgeCollectAndFireTheSpreadShot) {
    // Two seconds in the menu first: the first step must not get them as its frame time.
    ASSERT_EQ(drive("pass 2 mouse -200 20\n"   // the cursor onto Start (120, 260)
                    "pass 500 button down 0\n" // click Start
                    "pass 501 button up 0\n"
                    "step 30 key down D\n" // run right, through the hazard
                    "step 50 key down W\n" // jump toward the ledge
                    "step 52 key up W\n"
                    "step 96 key up D\n"       // stop on the ledge
                    "step 130 wheel -1\n"      // fists -> (5, 4 empty) -> spread shot
                    "step 135 button down 0\n" // fire once
                    "step 136 button up 0\n"
                    "step 150 quit\n"),
              0)
        << std::ifstream(dir / "stderr.txt").rdbuf();
    const std::vector<Line> log = state_log::readLog(dir / "state.log");
    ASSERT_GT(log.size(), 600u);

    const Line& menu = log[499];
    EXPECT_EQ(num(menu, "state"), 0);
    EXPECT_EQ(num(menu, "items"), 2);
    EXPECT_EQ(num(menu, "weapon"), 0);
    EXPECT_EQ(num(menu, "ammo"), 1);

    const Line& first = atStep(log, 1);
    EXPECT_EQ(num(first, "state"), 1);
    EXPECT_LT(num(first, "frameTime"), 25.0) << "an ordinary frame, not the menu's two seconds";
    EXPECT_EQ(num(first, "py"), 250.0);

    const Line& landed = atStep(log, 29);
    EXPECT_NEAR(num(landed, "py"), 351.5, 1.0) << "standing on the floor (y 400)";
    EXPECT_EQ(num(landed, "vx"), 0.0);
    EXPECT_EQ(num(landed, "health"), 1.0);

    const Line& hurt = atStep(log, 50);
    EXPECT_GT(num(hurt, "px"), 400.0) << "ran past the hazard";
    EXPECT_NEAR(num(hurt, "health"), 0.90, 0.001);
    EXPECT_EQ(num(hurt, "jumps"), 0);

    const Line& jumping = atStep(log, 55);
    EXPECT_EQ(num(jumping, "jumps"), 1);
    EXPECT_LT(num(jumping, "vy"), 0.0);
    EXPECT_LT(num(jumping, "py"), 300.0);

    // Landed on the ledge (top y 320): the health pickup first, then the spread shot.
    int healthTaken = -1, spreadTaken = -1;
    for (const Line& line : log) {
        if (healthTaken < 0 && num(line, "items") == 1) {
            healthTaken = static_cast<int>(num(line, "step"));
            EXPECT_NEAR(num(line, "health"), 1.0, 0.001) << "0.90 + 0.10";
            EXPECT_LT(num(line, "py"), 300.0) << "taken up on the ledge";
        }
        if (spreadTaken < 0 && num(line, "items") == 0) {
            spreadTaken = static_cast<int>(num(line, "step"));
            EXPECT_EQ(num(line, "weapon"), 0) << "a pickup does not select the weapon";
        }
    }
    EXPECT_GT(healthTaken, 52);
    EXPECT_GT(spreadTaken, healthTaken);
    const Line& onLedge = atStep(log, 125);
    EXPECT_NEAR(num(onLedge, "py"), 272.0, 1.0);
    EXPECT_EQ(num(onLedge, "vx"), 0.0);
    EXPECT_EQ(num(onLedge, "jumps"), 0);

    const Line& switched = atStep(log, 131);
    EXPECT_EQ(num(switched, "weapon"), 3);
    EXPECT_EQ(num(switched, "ammo"), 20);

    const Line& fired = atStep(log, 140);
    EXPECT_EQ(num(fired, "weapon"), 3);
    EXPECT_EQ(num(fired, "ammo"), 15) << "one shot of five bullets";
    EXPECT_EQ(num(log.back(), "state"), 1);
}
