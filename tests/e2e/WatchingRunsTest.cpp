// Watching runs: a run kept in runs/ as the game keeps its own replays in the viewer of
// `skarnveil --replay` (headless, its pace on a manual clock) to the same state log at every
// speed, and cut short up to where it ends; one made on another pack or version is refused; the
// ghost of a level's best run is drawn and changes nothing else.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "Platform/PngFile.h"
#include "Run/RunArchive.h"
#include "support/ScriptedRun.h"
#include "support/StateLog.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log's lines without the process's memory, which no replay can repeat.
std::vector<std::string> logLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    static const std::regex rss(" rssKb=[0-9-]*");
    for (std::string line; std::getline(in, line);) {
        lines.push_back(std::regex_replace(line, rss, ""));
    }
    return lines;
}

// The game time of a log: the frame times of its steps added up, to the first line `last` takes.
template <typename Last>
double gameTimeUntil(const std::vector<std::string>& lines, Last last) {
    double ms = 0.0;
    for (const std::string& text : lines) {
        const state_log::Line line = state_log::parseLine(text);
        if (state_log::num(line, "stepped") == 1) {
            ms += state_log::num(line, "frameTime");
        }
        if (last(line)) {
            break;
        }
    }
    return ms;
}

// The driver's exit status for these options (the log in `name`.log, standard error in
// `name`.err of the run's folder).
int driver(scripted_run::Run& run, const std::string& options, const fs::path& script,
           const std::string& name) {
    const std::string command = std::string("'") + SKARNVEIL_HEADLESS_EXE + "' " + options +
                                " --dir '" + run.game().string() + "' --log '" +
                                (run.dir() / (name + ".log")).string() + "' '" + script.string() +
                                "' 2>'" + (run.dir() / (name + ".err")).string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const fs::path kLevel1 = fs::path(SKARNVEIL_TEST_DATA) / "level_runs" / "level1.script";

} // namespace

TEST(WatchingRuns, AKeptRunReplaysInTheViewerAtEveryPaceAndCutShortUpToWhereItEnds) {
    scripted_run::Run run("watching-kept", "");
    ASSERT_EQ(driver(run, "--runs", kLevel1, "kept"), 0) << readFile(run.dir() / "kept.err");
    const RunArchive archive((run.game() / "runs").string());
    const auto bests = archive.bests();
    ASSERT_EQ(bests.size(), 1u) << readFile(run.game() / "runs" / RunArchive::kIndexName);
    EXPECT_EQ(bests[0].level, 1);
    const std::vector<std::string> recorded = logLines(run.dir() / "kept.log");
    // Level 1 is finished by the step after which the next level shows in the log: its game
    // time is the frame times of the steps up to that one.
    const double ms = gameTimeUntil(
        recorded, [](const state_log::Line& l) { return state_log::num(l, "level") == 2; });
    EXPECT_NEAR(bests[0].ms, ms, 0.5);
    const auto kept = archive.bestRunPath(1);
    ASSERT_TRUE(kept);

    // The player's own files are no part of the pack.
    std::ofstream(run.game() / "score.tbl") << "AAA 100\n";
    for (const char* speed : {"1", "8"}) {
        const std::string name = std::string("viewer") + speed;
        ASSERT_EQ(driver(run, std::string("--viewer ") + speed, *kept, name), 0)
            << readFile(run.dir() / (name + ".err"));
        EXPECT_TRUE(logLines(run.dir() / (name + ".log")) == recorded) << "at " << speed << "x";
    }
    EXPECT_EQ(readFile(run.game() / "score.tbl"), "AAA 100\n");

    // Killed while writing: cut in the middle of a line, two fifths of the way.
    const std::string whole = readFile(*kept);
    std::size_t cut = whole.size() * 2 / 5;
    while (whole[cut - 1] == '\n') {
        ++cut;
    }
    const std::string shortened = whole.substr(0, cut);
    std::ofstream(run.dir() / "cut.run", std::ios::binary) << shortened;
    int lastPass = -1;
    std::istringstream lines(shortened.substr(0, shortened.rfind('\n')));
    for (std::string line; std::getline(lines, line);) {
        int pass = 0;
        if (std::sscanf(line.c_str(), "pass %d clock", &pass) == 1 &&
            line.find(" clock ") != std::string::npos) {
            lastPass = pass;
        }
    }
    ASSERT_GT(lastPass, 1000);
    ASSERT_EQ(driver(run, "--viewer 8", run.dir() / "cut.run", "cut"), 0)
        << readFile(run.dir() / "cut.err");
    const std::vector<std::string> replayed = logLines(run.dir() / "cut.log");
    ASSERT_GE(replayed.size(), static_cast<std::size_t>(lastPass) + 1);
    ASSERT_LE(replayed.size(), static_cast<std::size_t>(lastPass) + 2);
    EXPECT_TRUE(std::equal(replayed.begin(), replayed.end(), recorded.begin()))
        << "the cut replay leaves the run";
}

TEST(WatchingRuns, ARecordingOfAnotherPackOrVersionIsRefusedAndSaysWhy) {
    scripted_run::Run run("watching-refused", "");
    const fs::path script = run.dir() / "short.script";
    std::ofstream(script) << "pass 1 key down Return\nstep 1 key up Return\nstep 30 quit\n";
    ASSERT_EQ(driver(run, "--runs", script, "kept"), 0) << readFile(run.dir() / "kept.err");
    fs::path kept;
    for (const auto& entry : fs::directory_iterator(run.game() / "runs")) {
        if (RunArchive::isRunName(entry.path().filename().string())) {
            kept = entry.path();
        }
    }
    ASSERT_FALSE(kept.empty());
    const std::string text = readFile(kept);
    ASSERT_EQ(driver(run, "--viewer 1", kept, "same"), 0) << readFile(run.dir() / "same.err");

    std::ofstream(run.dir() / "old.run")
        << std::regex_replace(text, std::regex("pass 0 version [^\n]*"), "pass 0 version 0.0.1");
    EXPECT_EQ(driver(run, "--viewer 1", run.dir() / "old.run", "old"), 1);
    EXPECT_NE(readFile(run.dir() / "old.err").find("was recorded by skarnveil 0.0.1"),
              std::string::npos)
        << readFile(run.dir() / "old.err");

    // One byte more in a level file: another pack.
    std::ofstream(run.game() / "Graphics" / "level1.level", std::ios::app) << ' ';
    EXPECT_EQ(driver(run, "--viewer 8", kept, "pack"), 1);
    const std::string said = readFile(run.dir() / "pack.err");
    EXPECT_NE(said.find("on the content pack"), std::string::npos) << said;
    EXPECT_NE(said.find("it is not started"), std::string::npos) << said;
    EXPECT_TRUE(logLines(run.dir() / "pack.log").empty()) << "nothing is played";
}

TEST(WatchingRuns, TheGhostOfTheBestRunIsDrawnWhereItWasAndChangesNothingElse) {
    scripted_run::Run run("watching-ghost", "");
    // A best run of level 1 walking right from the start at 0.1 px/ms, finished (it reached
    // level 2) in 20 s.
    const fs::path runs = run.game() / "runs";
    fs::create_directories(runs);
    {
        std::ofstream best(runs / "20270101-120000.run");
        for (int ms = 0; ms <= 20000; ms += 50) {
            best << "pass " << ms << " trail 1 1 " << ms << " " << 300 + ms / 10 << " 250\n";
        }
        best << "pass 30000 trail 1 2 0 300 250\n";
        std::ofstream(runs / RunArchive::kIndexName) << "1 20000.000 20270101-120000.run\n";
    }
    const fs::path script = run.dir() / "stand.script";
    std::ofstream(script) << "pass 1 key down Return\nstep 1 key up Return\n"
                             "step 60 screenshot stand.png\nstep 61 quit\n";
    ASSERT_EQ(driver(run, "--shots '" + (run.dir() / "plain").string() + "'", script, "plain"), 0);
    ASSERT_EQ(driver(run, "--ghost --shots '" + (run.dir() / "ghost").string() + "'", script,
                     "ghost"),
              0)
        << readFile(run.dir() / "ghost.err");
    EXPECT_TRUE(logLines(run.dir() / "plain.log") == logLines(run.dir() / "ghost.log"));

    // Where the step's level time puts the ghost: 300 px right of the start plus a tenth of
    // the time, the camera still at the level's left.
    const std::vector<std::string> log = logLines(run.dir() / "ghost.log");
    const double ms = gameTimeUntil(log, [](const state_log::Line& l) {
        return state_log::num(l, "stepped") == 1 && state_log::num(l, "step") == 60;
    });
    const int ghostX = 300 + static_cast<int>(ms / 10);
    Platform::PngPixels plain, ghost;
    ASSERT_TRUE(Platform::loadPng((run.dir() / "plain" / "stand.png").string(), plain));
    ASSERT_TRUE(Platform::loadPng((run.dir() / "ghost" / "stand.png").string(), ghost));
    ASSERT_EQ(plain.argb.size(), ghost.argb.size());
    int changed = 0, outside = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * plain.width + x;
            if (plain.argb[i] != ghost.argb[i]) {
                ++changed;
                outside += x < ghostX - 40 || x > ghostX + 80 || y < 200 || y > 360 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(changed, 300) << "the ghost is drawn, a figure's worth";
    EXPECT_EQ(outside, 0) << "only where the best run stood (x " << ghostX << ")";
}
