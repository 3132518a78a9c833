// The scripted runs replayed against digests of their recorded state logs: any change to the
// simulation's order or results (the physics' box lookup and matrix cache, the loop's pacing,
// drawing only the frames that are saved) shows up as a changed digest, with the lines where the
// log first differs. After a change that is meant to alter the runs, re-record the digests with
// tools/record-log-digests.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>

#include "support/LogDigest.h"
#include "support/ScriptedRun.h"

namespace {

namespace fs = std::filesystem;

struct RecordedRun {
    const char* name;   // of its digest, tests/data/log_digests/NAME.digest
    const char* script; // in tests/data
    const char* scores; // "score.tbl" seeded as the run's own test seeds it
};

void PrintTo(const RecordedRun& r, std::ostream* out) {
    *out << r.name;
}

const RecordedRun kRuns[] = {
    {"full_run", "full_run.script", "1\nAAA 100\n"},
    {"level1", "level_runs/level1.script", ""},
    {"level2", "level_runs/level2.script", ""},
    {"level3", "level_runs/level3.script", ""},
};

fs::path digestFile(const RecordedRun& r) {
    return fs::path(SKARNVEIL_TEST_DATA) / "log_digests" / (std::string(r.name) + ".digest");
}

std::string scriptPath(const char* script) {
    return std::string(SKARNVEIL_TEST_DATA) + "/" + script;
}

log_digest::Digest digestOf(const fs::path& log) {
    std::ifstream in(log);
    return log_digest::ofLog(in);
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Set by tools/record-log-digests.sh: write the digests instead of checking them.
bool recording() {
    const char* value = std::getenv("SKARNVEIL_RECORD_LOG_DIGESTS");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

class RecordedLogs : public ::testing::TestWithParam<RecordedRun> {};

} // namespace

TEST_P(RecordedLogs, ReplayGivesTheRecordedLog) {
    const RecordedRun& r = GetParam();
    scripted_run::Run run(std::string("recorded-") + r.name, r.scores);
    const std::string failed = run.playWith(scriptPath(r.script), "", "run");
    ASSERT_TRUE(failed.empty()) << failed;
    const log_digest::Digest now = digestOf(run.dir() / "run.log");
    ASSERT_GT(now.lines, 0u);
    if (recording()) {
        std::ofstream(digestFile(r)) << log_digest::write(
            now, std::string("The state log of tests/data/") + r.script + ".");
        std::printf("recorded %s: %zu lines\n", digestFile(r).c_str(), now.lines);
        return;
    }
    std::ifstream in(digestFile(r));
    log_digest::Digest recorded;
    ASSERT_TRUE(in && log_digest::read(in, recorded))
        << digestFile(r) << " is missing or unreadable: tools/record-log-digests.sh writes it";
    EXPECT_EQ(log_digest::difference(recorded, now), "")
        << r.script << " no longer gives its recorded log. If the change is meant to alter the "
        << "run, re-record with tools/record-log-digests.sh";
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedLogs, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// The headless driver draws only the frames it saves; drawing every frame (--draw) must change
// nothing else: the same log, line for line, and the same pictures, the pauses' included.
TEST(HeadlessDrawing, EveryFrameOrOnlyTheSavedOnesGiveTheSameLogAndPictures) {
    scripted_run::Run run("draw-or-not", "");
    const std::string script = scriptPath("draw_or_not.script");
    fs::create_directories(run.dir() / "some");
    fs::create_directories(run.dir() / "every");
    ASSERT_EQ(run.playWith(script, "--shots '" + (run.dir() / "some").string() + "'", "some"), "");
    ASSERT_EQ(run.playWith(script, "--draw --shots '" + (run.dir() / "every").string() + "'",
                           "every"),
              "");
    std::ifstream some(run.dir() / "some.log"), every(run.dir() / "every.log");
    std::size_t lines = 0;
    for (std::string a, b; std::getline(some, a);) {
        ASSERT_TRUE(std::getline(every, b)) << "--draw ended the log at line " << lines;
        ++lines;
        ASSERT_EQ(log_digest::canonical(a), log_digest::canonical(b)) << "line " << lines;
    }
    std::string rest;
    EXPECT_FALSE(std::getline(every, rest)) << "--draw made a longer log";
    EXPECT_GT(lines, 1000u);
    for (const char* shot : {"splash.png", "menu.png", "running.png", "paused.png",
                             "paused-after-focus.png", "again.png", "standing.png"}) {
        const std::string a = readAll(run.dir() / "some" / shot);
        EXPECT_FALSE(a.empty()) << shot;
        EXPECT_TRUE(a == readAll(run.dir() / "every" / shot)) << shot << " differs with --draw";
    }
}

// A whole level drawn frame by frame still gives the recorded log.
TEST(HeadlessDrawing, ALevelRunDrawnEveryFrameGivesTheRecordedLog) {
    const RecordedRun& r = kRuns[1];
    scripted_run::Run run("draw-level", r.scores);
    ASSERT_EQ(run.playWith(scriptPath(r.script), "--draw", "run"), "");
    std::ifstream in(digestFile(r));
    log_digest::Digest recorded;
    ASSERT_TRUE(in && log_digest::read(in, recorded)) << digestFile(r);
    EXPECT_EQ(log_digest::difference(recorded, digestOf(run.dir() / "run.log")), "");
}
