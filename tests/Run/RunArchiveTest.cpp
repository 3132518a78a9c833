// The archive of the game's recordings: the newest runs and each level's best are kept, the rest
// pruned; the best is the quickest finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "Run/RunArchive.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string runName(int i) {
    // Two a day for 13 days, then a second one in the same second.
    char name[32];
    std::snprintf(name, sizeof name, "202701%02d-12%02d00.run", 1 + i / 2, i % 2);
    return name;
}

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

} // namespace

TEST(RunArchive, KeepsTheNewestTwentyAndEachLevelsQuickestFinish) {
    testsupport::TempFolder tmp;
    const fs::path runs = tmp / "runs";
    fs::create_directories(runs);
    for (int i = 0; i < 25; ++i) {
        std::ofstream(runs / runName(i)) << "pass 0 calendar 0\n";
    }
    std::ofstream(runs / "20270113-120000-2.run") << "pass 0 calendar 0\n"; // the newest
    std::ofstream(runs / "notes.txt") << "the player's own\n";
    const RunArchive archive(runs.string());

    EXPECT_TRUE(archive.offer(1, 90000.0, runName(0)));
    EXPECT_FALSE(archive.offer(1, 95000.0, runName(3))) << "a slower finish is no best";
    EXPECT_TRUE(archive.offer(1, 80000.0, runName(2)));
    EXPECT_TRUE(archive.offer(2, 70000.0, runName(1)));
    // A damaged line in the index names nothing; the others stand.
    std::ofstream(runs / RunArchive::kIndexName, std::ios::app) << "3 fast 20270101-120000.run\n";
    ASSERT_EQ(archive.bests().size(), 2u);
    EXPECT_EQ(archive.bestRunPath(1), (runs / runName(2)).string());
    EXPECT_EQ(archive.bestRunPath(2), (runs / runName(1)).string());
    EXPECT_FALSE(archive.bestRunPath(3));

    archive.prune();
    std::set<std::string> expected{"notes.txt", RunArchive::kIndexName, runName(1), runName(2),
                                   "20270113-120000-2.run"};
    for (int i = 6; i < 25; ++i) {
        expected.insert(runName(i));
    }
    EXPECT_EQ(filesIn(runs), expected);

    // A best whose file has gone is beaten by any finish.
    fs::remove(runs / runName(1));
    EXPECT_TRUE(archive.offer(2, 99000.0, runName(20)));
    EXPECT_EQ(archive.bestRunPath(2), (runs / runName(20)).string());
}

TEST(RunArchive, NamesANewRunByItsStartAndNeverOverAnother) {
    testsupport::TempFolder tmp;
    const RunArchive archive((tmp / "runs").string());
    std::tm local{};
    local.tm_year = 2027 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 3;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    const std::time_t start = std::mktime(&local);
    const std::string first = archive.newRunPath(start);
    EXPECT_EQ(fs::path(first).filename(), "20270103-140509.run");
    std::ofstream(first) << "x";
    EXPECT_EQ(fs::path(archive.newRunPath(start)).filename(), "20270103-140509-2.run");
    for (const char* name : {"20270103-140509.run", "20270103-140509-2.run"}) {
        EXPECT_TRUE(RunArchive::isRunName(name)) << name;
    }
    for (const char* name : {"best.txt", "20270103-140509.run.bak", "2027013-140509.run",
                             "20270103-140509-99999999999.run", "abcdefgh-ijklmn.run"}) {
        EXPECT_FALSE(RunArchive::isRunName(name)) << name;
    }
}
