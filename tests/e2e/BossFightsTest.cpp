#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScriptedRun.h"
#include "support/StateLog.h"

namespace fs = std::filesystem;

namespace {

// One stepped state-log line: its fields by key, and the boss field split at its commas.
struct Step {
    std::map<std::string, std::string> fields;
    std::vector<std::string> boss;

    double num(const std::string& key) const {
        const auto it = fields.find(key);
        return it == fields.end() ? -1e9 : std::stod(it->second);
    }
    bool is(const char* kind) const { return !boss.empty() && boss[0] == kind; }
    int state() const { return std::stoi(boss.at(1)); }
    int bossStep() const { return std::stoi(boss.at(2)); }
    double health() const { return std::stod(boss.at(3)); }
};

std::vector<Step> readSteps(const fs::path& file) {
    std::vector<Step> steps;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        Step s;
        state_log::forEachField(text, [&](const std::string& key, std::string value) {
            if (key != "e") {
                s.fields[key] = std::move(value);
            }
        });
        std::stringstream boss(s.fields["boss"]);
        for (std::string part; std::getline(boss, part, ',');) {
            s.boss.push_back(part);
        }
        if (s.num("stepped") == 1) {
            steps.push_back(std::move(s));
        }
    }
    return steps;
}

// The first step at or after `from` that satisfies `pred`, or -1.
template <class Pred> int firstWhere(const std::vector<Step>& log, int from, Pred pred) {
    for (int i = std::max(from, 0); i < static_cast<int>(log.size()); ++i) {
        if (pred(log[static_cast<std::size_t>(i)])) {
            return i;
        }
    }
    return -1;
}

// Plays tests/data/bosses: level 1 a floor with the Mech's trigger at the start, level 2 a drop to
// the Dread's arena at 1728, level 3 a stack of platforms up to the Doctor's arena at -1838. The
// player is handed an automatic with plenty of rounds on levels 1 and 2; the katana's swing
// reaches anything near the player. The level key moves between the arenas.
class BossFightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skarnveil-e2e-bosses-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(SKARNVEIL_TEST_DATA "/bosses", dir / "game", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<Step> play(const std::string& script) {
        std::ofstream(dir / "run.txt") << "pass 2 mouse -200 20\n" // the cursor onto Start
                                          "pass 500 button down 0\n"
                                          "pass 501 button up 0\n"
                                       << script;
        const int status = scripted_run::Driver{.game = dir / "game",
                                                .log = dir / "state.log",
                                                .script = dir / "run.txt",
                                                .errors = dir / "stderr.txt"}
                               .run();
        EXPECT_EQ(status, 0) << std::ifstream(dir / "stderr.txt").rdbuf();
        return readSteps(dir / "state.log");
    }

    // God mode, the level key pressed `levels` times, then up the platforms on level 3.
    static std::string reachLevel(int levels, bool god, bool climb) {
        std::ostringstream s;
        if (god) {
            s << "step 1 key down G\nstep 2 key up G\n";
        }
        for (int i = 0; i < levels; ++i) {
            s << "step " << 5 + 3 * i << " key down K\nstep " << 6 + 3 * i << " key up K\n";
        }
        int at = 40;
        for (int i = 0; climb && i < 16; ++i, at += 40) {
            s << "step " << at << " key down W\nstep " << at + 1 << " key up W\n";
        }
        return s.str();
    }

    fs::path dir;
};

} // namespace

TEST_F(BossFightsTest, MechWalksInBurstsThroughItsStatesDiesAndOpensTheWay) {
    const auto log = play("step 1 key down G\nstep 2 key up G\n"
                          "step 30 wheel 1\nstep 32 wheel 1\n" // fists -> automatic
                          "step 34 mouse 480 70\n"             // aim right at the Mech
                          "step 36 button down 0\n"
                          "step 800 button up 0\n"
                          "step 805 key down D\n"
                          "step 900 quit\n");
    ASSERT_GE(log.size(), 890u);
    EXPECT_TRUE(log[0].boss == std::vector<std::string>{"-"});

    const int appears = firstWhere(log, 0, [](const Step& s) { return s.is("mech"); });
    ASSERT_GE(appears, 0);
    EXPECT_EQ(log[appears].state(), 6) << "it walks in first";
    EXPECT_EQ(log[appears].num("locked"), 1);
    EXPECT_EQ(log[appears].num("camY"), 0);
    const int entered = firstWhere(log, appears, [](const Step& s) { return s.state() == 0; });
    ASSERT_GT(entered, appears);
    // Its first burst: three shots on three frames from the frame it is wholly in view.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(log[entered + k].bossStep(), k + 1);
    }

    // Twenty hits within 5 s in state 0: state 1 on the frame after the twentieth.
    const int twenty = firstWhere(log, entered, [](const Step& s) { return s.health() <= 130.0; });
    ASSERT_GT(twenty, entered);
    EXPECT_EQ(log[twenty].state(), 0);
    EXPECT_EQ(log[twenty + 1].state(), 1);

    // Below the thresholds: 2 after 75, 4 after 37, each on the next frame.
    for (const auto& [threshold, next] : {std::pair{75.0, 2}, std::pair{37.0, 4}}) {
        const int at = firstWhere(log, twenty, [t = threshold](const Step& s) {
            return s.is("mech") && s.health() <= t;
        });
        ASSERT_GT(at, 0) << threshold;
        EXPECT_LT(log[at - 1].state(), next);
        EXPECT_EQ(log[at + 1].state(), next) << "below " << threshold;
    }
    const int dash =
        firstWhere(log, twenty, [](const Step& s) { return s.is("mech") && s.state() == 5; });
    EXPECT_GT(dash, 0) << "a burst in state 4 sends it dashing";

    const int gone = firstWhere(log, twenty, [](const Step& s) { return s.boss[0] == "-"; });
    ASSERT_GT(gone, 0);
    EXPECT_LE(log[gone - 1].health(), 0.0);
    EXPECT_EQ(log[gone].num("locked"), 0) << "the camera is free again";
    EXPECT_EQ(log[gone].num("score"), 200);
    EXPECT_GT(log.back().num("px"), 700.0) << "the way right is open";
}

TEST_F(BossFightsTest, DreadCyclesItsPatternsByHitsHealthAndCycleEnds) {
    const auto log = play(reachLevel(1, true, false) + "step 120 wheel 1\nstep 122 wheel 1\n"
                                                       "step 124 mouse 480 70\n"
                                                       "step 126 button down 0\n"
                                                       "step 1500 quit\n");
    const int appears = firstWhere(log, 0, [](const Step& s) { return s.is("dread"); });
    ASSERT_GE(appears, 0);
    EXPECT_EQ(log[appears].num("level"), 2);
    EXPECT_EQ(log[appears].num("camY"), 1728);

    // Pattern 0 from its first decision, the frame after the trigger: fifteen volleys on fifteen
    // consecutive frames, then a wait.
    for (int k = 0; k <= 15; ++k) {
        EXPECT_EQ(log[appears + k].state(), 0);
        EXPECT_EQ(log[appears + k].bossStep(), k);
    }
    EXPECT_EQ(log[appears + 16].bossStep(), 15);

    // A burst of hits: pattern 1, thirty-five double volleys on thirty-five frames.
    const int heavy =
        firstWhere(log, appears, [](const Step& s) { return s.is("dread") && s.state() == 1; });
    ASSERT_GT(heavy, appears);
    EXPECT_EQ(log[heavy + 34].bossStep(), 35);
    EXPECT_EQ(log[heavy + 35].bossStep(), 35);

    // From above 100 to below it: two low shots (pattern 3), then pattern 2.
    const int below =
        firstWhere(log, heavy, [](const Step& s) { return s.is("dread") && s.health() < 100.0; });
    ASSERT_GT(below, heavy);
    const int pair =
        firstWhere(log, heavy, [](const Step& s) { return s.is("dread") && s.state() == 3; });
    ASSERT_GT(pair, 0);
    EXPECT_LE(log[pair - 1].health(), 100.0);
    const int aimed = firstWhere(log, pair, [](const Step& s) { return s.state() == 2; });
    EXPECT_EQ(aimed - pair, 3) << "two low shots, the cycle's end, then pattern 2";

    // At 50 or below, pattern 2 hands over to the frenzy on the next frame.
    const int fifty =
        firstWhere(log, aimed, [](const Step& s) { return s.is("dread") && s.health() <= 50.0; });
    ASSERT_GT(fifty, 0);
    const int frenzy =
        firstWhere(log, fifty, [](const Step& s) { return s.is("dread") && s.state() == 4; });
    EXPECT_LE(frenzy - fifty, 1);

    const int gone = firstWhere(log, appears, [](const Step& s) { return s.boss[0] == "-"; });
    ASSERT_GT(gone, appears);
    EXPECT_EQ(log[gone].num("locked"), 0);
    EXPECT_EQ(log[gone].num("score"), 200);
}

TEST_F(BossFightsTest, DoctorHandsOverTheKatanaChangesPhaseAndItsDefeatSparesAGodModePlayer) {
    const auto log = play(reachLevel(2, true, true) + "step 700 mouse 480 190\n" // aim level, right
                                                      "step 705 button down 0\n"
                                                      "step 1500 quit\n");
    const int appears = firstWhere(log, 0, [](const Step& s) { return s.is("doctor"); });
    ASSERT_GE(appears, 0);
    EXPECT_EQ(log[appears].num("level"), 3);
    EXPECT_EQ(log[appears].num("camY"), -1838);
    EXPECT_EQ(log[appears].num("weapon"), 5) << "the katana is handed over on arrival";
    for (const auto& [threshold, phase] : {std::pair{8000.0, 1}, std::pair{4000.0, 2}}) {
        const int at = firstWhere(log, appears, [t = threshold](const Step& s) {
            return s.is("doctor") && s.health() <= t;
        });
        ASSERT_GT(at, appears);
        EXPECT_EQ(log[at - 1].state(), phase - 1);
        EXPECT_EQ(log[at + 1].state(), phase) << "below " << threshold;
    }
    const int gone = firstWhere(log, appears, [](const Step& s) { return s.boss[0] == "-"; });
    ASSERT_GT(gone, appears);
    EXPECT_EQ(log[gone].num("state"), 1) << "god mode keeps the player in the game";
    EXPECT_EQ(log[gone].num("health"), 1.0);
    EXPECT_EQ(log[gone].num("score"), 3000);
}

TEST_F(BossFightsTest, DoctorsDefeatEndsTheGameAndTheScoreIsKept) {
    std::ofstream(dir / "game" / "score.tbl") << "1\nAAA 100\n";
    const auto log = play(reachLevel(2, false, true) + "step 700 mouse 480 190\n"
                                                       "step 705 button down 0\n"
                                                       "step 1200 button up 0\n"
                                                       "pass 9000 key down A\npass 9001 key up A\n"
                                                       "pass 9010 key down C\npass 9011 key up C\n"
                                                       "pass 9020 key down E\npass 9021 key up E\n"
                                                       "pass 9100 quit\n");
    const int gone =
        firstWhere(log, 0, [](const Step& s) { return s.is("doctor") && s.health() <= 0.0; });
    ASSERT_GE(gone, 0);
    EXPECT_EQ(log.back().num("state"), 2) << "the final blow ends the game";
    EXPECT_LE(log.back().num("health"), 0.0);
    std::ifstream table(dir / "game" / "score.tbl");
    const std::string text((std::istreambuf_iterator<char>(table)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "2\nACE 3000\nAAA 100\n");
}
