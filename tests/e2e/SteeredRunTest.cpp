// The headless driver steered a pass at a time (--interactive): each pass's state-log line goes
// out, the commands for the passes to come come in, ended by "."; the commands sent, written down
// as a script, replay the same run line for line. The bot of tools/fullrun relies on it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/ScriptedRun.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("pass=", 0) == 0) {
            // The process's memory differs from run to run.
            out.push_back(l.substr(0, l.find(" rssKb=")));
        }
    }
    return out;
}

class SteeredRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skarnveil-steered-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(SKARNVEIL_GAME_FOLDER, dir / "game", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The driver on the copied game folder, its standard error dropped.
    int run(scripted_run::Driver driver) const {
        driver.game = dir / "game";
        driver.errors = "/dev/null";
        return driver.run();
    }

    fs::path dir;
};

} // namespace

TEST_F(SteeredRun, CommandsSentPassByPassReplayAsTheirScript) {
    // What a steering side answers after each pass: Start, a run right and a jump once play has
    // begun, then the end. Each command is stamped with the next pass (a command stamped with a
    // step is taken as soon as that many steps have run, so a steering side stamps one with the
    // step count of a pass that stepped, as the bot does).
    std::ostringstream input, script;
    const auto send = [&](const std::string& command) {
        input << command << '\n';
        script << command << '\n';
    };
    for (int pass = 0; pass < 200; ++pass) {
        if (pass == 2) {
            send("pass 3 key down Return");
        } else if (pass == 4) {
            send("pass 5 key up Return");
        } else if (pass == 30) {
            send("pass 31 key down D");
        } else if (pass == 60) {
            send("pass 61 key down W");
        } else if (pass == 65) {
            send("pass 66 key up W");
        } else if (pass == 199) {
            send("pass 200 quit");
        }
        input << ".\n";
    }
    std::ofstream(dir / "input.txt") << input.str();
    std::ofstream(dir / "sent.script") << script.str();

    ASSERT_EQ(run({.log = dir / "steered.log",
                   .options = "--interactive",
                   .input = dir / "input.txt",
                   .output = dir / "out.txt"}),
              0);
    ASSERT_EQ(run({.log = dir / "replay.log", .script = dir / "sent.script"}), 0);
    const std::vector<std::string> out = lines(dir / "out.txt");
    const std::vector<std::string> logged = lines(dir / "steered.log");
    const std::vector<std::string> replayed = lines(dir / "replay.log");
    ASSERT_EQ(out.size(), 201u) << "one line a pass, the quit's pass included";
    EXPECT_EQ(out, logged) << "the log holds the lines sent out";
    EXPECT_EQ(out, replayed) << "the commands sent replay as a script";
    // Played: started, ran right, jumped.
    EXPECT_NE(out.back().find(" state=1 "), std::string::npos);
    EXPECT_EQ(out.back().find(" px=300.00 "), std::string::npos);
}

TEST_F(SteeredRun, ABadCommandOrTheEndOfTheInputEndsTheRun) {
    std::ofstream(dir / "bad.txt") << ".\n.\npass 3 jump\n.\n.\n";
    EXPECT_EQ(run({.options = "--interactive", .input = dir / "bad.txt", .output = "/dev/null"}),
              2);
    // Two passes answered, then nothing: the run ends by itself, cleanly.
    std::ofstream(dir / "short.txt") << ".\n.\n";
    EXPECT_EQ(
        run({.options = "--interactive", .input = dir / "short.txt", .output = dir / "short.out"}),
        0);
    EXPECT_GE(lines(dir / "short.out").size(), 3u);
}
