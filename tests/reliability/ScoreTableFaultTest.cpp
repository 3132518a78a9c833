// "score.tbl" and "times.tbl" must survive every way writing their replacement can fail. Writes are cut short at
// each byte in turn with the file-size limit (writes past it fail with EFBIG, whatever call makes
// them), and the final rename is made to fail by the hook below.
#include "Game/Scoreboard.h"
#include "Game/TimesTable.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// The tests below save real tables into a scratch folder while the process is rigged to fail, then
// compare the bytes left on disk, and often what a newly built table reads from them, with the
// state before. Two scoped guards do the rigging: one lowers the file-size limit, the other sets
// this flag, which the rename hook reads. Both act on the whole process, so a guard has to end
// before the next fixture is written or a later test starts.
bool gFailRename = false;

} // namespace

// Every rename of this test program passes through here; it fails only while a test asks.
extern "C" int rename(const char* from, const char* to) {
    // Returning before the real call leaves both paths untouched, so a temporary file stays on
    // disk unless the code that asked for the rename removes it.
    if (gFailRename) {
        errno = EIO;
        return -1;
    }
    using RenameFn = int (*)(const char*, const char*);
    // RTLD_NEXT skips this definition and finds the C library's; a plain lookup by name could
    // return this very function and recurse without end. The static keeps the pointer after the
    // first call that gets this far.
    static const auto real = reinterpret_cast<RenameFn>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

namespace fs = std::filesystem;

// Writes that would take any file of the process beyond `bytes` fail while this lives.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without privileges. With a limit of 10, a single 34-byte write stores 10
    // bytes and the next one fails.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ kills the process. Ignored, it lets the write return EFBIG, which the
        // code under test can handle.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // The limit goes back first, so the old signal handling never returns while the low limit is
    // still in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the saved limit when it died, ending the cut too early.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

// The destructor clears the flag instead of restoring an earlier value, so these must not be
// nested: the inner one would end the failure for the outer one too.
class RenameFailure {
public:
    RenameFailure() { gFailRename = true; }
    ~RenameFailure() { gFailRename = false; }
    RenameFailure(const RenameFailure&) = delete;
    RenameFailure& operator=(const RenameFailure&) = delete;
};

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// catches a missing file.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file when
// this returns. Failures are not reported, so call it outside a FileSizeLimit.
void writeAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Reads every slot, not just the first count() ones, so a stray entry past the end shows up in a
// comparison too.
std::array<std::string, Scoreboard::MAX_ENTRIES> entriesOf(const Scoreboard& board) {
    std::array<std::string, Scoreboard::MAX_ENTRIES> entries;
    for (int i = 0; i < Scoreboard::MAX_ENTRIES; ++i) {
        entries[static_cast<std::size_t>(i)] = board.getEntry(i);
    }
    return entries;
}

// The count comes first, then one line per entry, highest score first: 2 + 3 * 8 = 26 bytes.
const std::string OLD_TABLE = "3\nAAA 300\nBBB 200\nCCC 100\n";

class ScoreTableFault : public ::testing::Test {
protected:
    ScoreTableFault() {
        // The process id and test name keep test programs running side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() /
               ("skarnveil-score-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        table_ = dir_ / "score.tbl";
    }
    ~ScoreTableFault() override { fs::remove_all(dir_); }

    // The old table, as a fresh start of the game reads it.
    void expectOldTableReadsBackWhole(const std::string& context) {
        EXPECT_EQ(readAll(table_), OLD_TABLE) << context;
        const Scoreboard restarted(table_.string());
        // The slots not named here are empty strings, so the unused ones must read back empty.
        const std::array<std::string, Scoreboard::MAX_ENTRIES> expected{"AAA 300", "BBB 200",
                                                                        "CCC 100"};
        EXPECT_EQ(entriesOf(restarted), expected) << context;
    }

    // The size of the table that inserting a score of 250 into the old table writes.
    std::size_t newTableSize() {
        // An undisturbed save is measured: the extra line "--- 250" takes the 26 bytes to 34. The
        // new table is left on disk, so callers must write the old one again before each round.
        writeAll(table_, OLD_TABLE);
        Scoreboard board(table_.string());
        board.insertScore(250);
        return readAll(table_).size();
    }

    fs::path dir_;
    fs::path table_;
};

TEST_F(ScoreTableFault, AWriteCutShortAtAnyByteKeepsTheOldTable) {
    const std::size_t size = newTableSize();
    // Without this a save that wrote nothing would pass every round below, as the old table would
    // trivially survive.
    ASSERT_GT(size, OLD_TABLE.size());
    // The limit stops one short of the size, because at the full size the save would fit and
    // rightly replace the table.
    for (std::size_t limit = 0; limit < size; ++limit) {
        writeAll(table_, OLD_TABLE);
        {
            Scoreboard board(table_.string());
            {
                FileSizeLimit cut(limit);
                // 250 falls between 300 and 200, so it takes index 1, with "---" standing in until
                // a name is typed.
                board.insertScore(250);
            }
            // The game goes on with the ranked score in memory.
            EXPECT_EQ(board.getEntry(1), "--- 250") << "cut at byte " << limit;
        }
        expectOldTableReadsBackWhole("insert cut at byte " + std::to_string(limit));
    }
}

TEST_F(ScoreTableFault, TheNameWriteCutShortAtAnyByteKeepsTheTableBefore) {
    const std::size_t size = newTableSize();
    for (std::size_t limit = 0; limit < size; ++limit) {
        writeAll(table_, OLD_TABLE);
        Scoreboard board(table_.string());
        board.insertScore(250);
        // The state that must survive is the table with the unnamed score, already saved by
        // insertScore without a limit.
        const std::string ranked = readAll(table_);
        board.enterLetter('X');
        board.enterLetter('Y');
        {
            FileSizeLimit cut(limit);
            // The third letter completes the name and is the save being cut. "XYZ" is as long as
            // "---", so the size measured for the insert fits this write too.
            board.enterLetter('Z');
        }
        EXPECT_EQ(readAll(table_), ranked) << "cut at byte " << limit;
        EXPECT_EQ(Scoreboard(table_.string()).getEntry(1), "--- 250") << "cut at byte " << limit;
    }
}

TEST_F(ScoreTableFault, AFailedRenameKeepsTheOldTableAndLeavesNoStrayFile) {
    writeAll(table_, OLD_TABLE);
    {
        Scoreboard board(table_.string());
        // Declared after the board has loaded, and in force for both saves: the one for the rank
        // and the one for the finished name.
        RenameFailure failing;
        board.insertScore(250);
        board.enterLetter('X');
        board.enterLetter('Y');
        board.enterLetter('Z');
        EXPECT_EQ(board.getEntry(1), "XYZ 250");
    }
    expectOldTableReadsBackWhole("rename failed");
    // The failed save has to clean up its own temporary file; anything besides the table fails
    // here.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename(), "score.tbl");
    }
}

TEST_F(ScoreTableFault, ATableWrittenByTheGameReadsBackEqualAfterEachRestart) {
    // One game a run, as the game never leaves game over: rank, type the name, quit, restart.
    // The scores fill the table with ties and a score below all of a full table.
    std::array<std::string, Scoreboard::MAX_ENTRIES> lastRun;
    int run = 0;
    for (int score : {500, 300, 300, 0, 120, 900, 40, 300, 77, 1000, 2, 650}) {
        Scoreboard board(table_.string());
        EXPECT_EQ(entriesOf(board), lastRun) << "restart before run " << run;
        board.insertScore(score);
        // The third letter differs per run, 'A' for run 0 up to 'L' for run 11, so entries with
        // tied scores can be told apart and a swap after a restart is noticed.
        for (char c : {'Q', 'R', static_cast<char>('A' + run)}) {
            board.enterLetter(c);
        }
        lastRun = entriesOf(board);
        ++run;
    }
    EXPECT_EQ(Scoreboard(table_.string()).count(), Scoreboard::MAX_ENTRIES);
    // 1000 is the tenth score, run 9, and 'A' + 9 is 'J'.
    EXPECT_EQ(lastRun[0], "QRJ 1000");
    // The game's own board keeps the table in the working directory.
    const fs::path cwd = fs::current_path();
    // The working directory belongs to the whole process, so it is put back before the check and
    // before the fixture deletes this folder.
    fs::current_path(dir_);
    const std::array<std::string, Scoreboard::MAX_ENTRIES> fromCwd = entriesOf(Scoreboard());
    fs::current_path(cwd);
    EXPECT_EQ(fromCwd, lastRun);
}

// The best times are written as the scores are: each fault the score table survives, the times
// survive too. Each case beats the best of level 1 (5000 steps) with 4000.
TEST_F(ScoreTableFault, TheBestTimesSurviveEveryFaultTheScoresSurvive) {
    const std::string oldTimes = "game 20000\nlevel1 5000\n";
    const std::string newTimes = "game 20000\nlevel1 4000\n";
    const fs::path times = dir_ / "times.tbl";
    const fs::path bad = dir_ / "times.tbl.bad";
    const fs::path fresh = dir_ / "times.tbl.new";
    const fs::path victim = dir_ / "victim.txt";
    // Builds a new table on each call, so it gives what is on disk and not what some live table
    // remembers.
    const auto level1 = [&] { return TimesTable(times.string()).best(1); };
    const struct {
        const char* name;
        std::function<void()> prepare;
        // When null, the loop makes a plain record with no fault around it.
        std::function<void()> fault; // around the record of the new best
        std::function<void()> check;
    } cases[] = {
        {"the rename fails", [&] { writeAll(times, oldTimes); },
         [&] { RenameFailure failing; TimesTable(times.string()).record(1, 4000); },
         [&] {
             EXPECT_EQ(readAll(times), oldTimes);
             EXPECT_FALSE(fs::exists(fresh));
         }},
        {"no write at all (file-size limit 0)", [&] { writeAll(times, oldTimes); },
         [&] {
             FileSizeLimit cut(0);
             TimesTable(times.string()).record(1, 4000);
         },
         [&] { EXPECT_EQ(readAll(times), oldTimes); }},
        {"a damaged line: kept aside, the good records stay",
         [&] { writeAll(times, "level1 5000\nlevel2 abc\ngame 20000\n"); }, nullptr,
         [&] {
             EXPECT_EQ(readAll(bad), "level1 5000\nlevel2 abc\ngame 20000\n");
             // The unreadable level2 line is dropped, level1 goes from 5000 to 4000, and the game
             // line comes first whatever its place in the old file.
             EXPECT_EQ(readAll(times), newTimes);
         }},
        {"an earlier .bad is never overwritten",
         [&] {
             writeAll(times, "level1 5000\nnonsense\n");
             writeAll(bad, "earlier\n");
         },
         nullptr,
         [&] {
             EXPECT_EQ(readAll(bad), "earlier\n");
             // With the .bad name taken there is nowhere to keep the damaged file, so it stays in
             // place and the new best is not saved.
             EXPECT_EQ(readAll(times), "level1 5000\nnonsense\n");
         }},
        {"a link planted at times.tbl.new",
         [&] {
             writeAll(times, oldTimes);
             writeAll(victim, "precious\n");
             fs::create_symlink(victim, fresh);
         },
         nullptr,
         [&] {
             EXPECT_EQ(readAll(victim), "precious\n");
             // The save still succeeds: the planted link is got rid of, not written through.
             EXPECT_EQ(readAll(times), newTimes);
         }},
        {"a half-written times.tbl.new of a killed save",
         [&] {
             writeAll(times, oldTimes);
             writeAll(fresh, "lev");
         },
         nullptr,
         [&] {
             EXPECT_EQ(readAll(times), newTimes);
             EXPECT_FALSE(fs::exists(fresh));
         }},
        {"times.tbl is a link to a table elsewhere",
         [&] {
             writeAll(dir_ / "real.tbl", oldTimes);
             // A relative target is resolved from the link's own folder, so this points at
             // real.tbl beside it.
             fs::create_symlink("real.tbl", times);
         },
         nullptr,
         [&] {
             EXPECT_TRUE(fs::is_symlink(times));
             EXPECT_EQ(readAll(dir_ / "real.tbl"), newTimes);
         }},
        {"times.tbl is a link to something that is not a table",
         [&] {
             writeAll(victim, "precious\n");
             fs::create_symlink(victim, times);
         },
         nullptr,
         [&] {
             EXPECT_EQ(readAll(victim), "precious\n");
             EXPECT_TRUE(fs::is_symlink(times));
         }},
        {"a read-only table",
         [&] {
             writeAll(times, oldTimes);
             fs::permissions(times, fs::perms::owner_read);
         },
         nullptr,
         [&] {
             EXPECT_EQ(readAll(times), oldTimes);
             // A rename needs write permission on the folder only, not on the file it replaces, so
             // the save has to respect the table's mode by itself.
             EXPECT_EQ(fs::status(times).permissions(), fs::perms::owner_read);
         }},
        {"a FIFO in place of times.tbl", [&] { ASSERT_EQ(::mkfifo(times.c_str(), 0644), 0); },
         nullptr, [&] { EXPECT_TRUE(fs::is_fifo(times)); }},
        {"a folder in place of times.tbl", [&] { fs::create_directories(times / "inside"); },
         nullptr, [&] { EXPECT_TRUE(fs::is_directory(times / "inside")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last case left. Permissions come first so that a read-only leftover is
        // no obstacle; the error code swallows paths that do not exist. remove_all deletes a link
        // itself, not its target.
        for (const fs::path& p : {times, bad, fresh, victim, dir_ / "real.tbl"}) {
            std::error_code ignored;
            fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ignored);
            fs::remove_all(p);
        }
        c.prepare();
        if (c.fault) {
            c.fault();
        } else {
            // Fewer steps are better, so 4000 beats the stored 5000 and a save is due.
            TimesTable(times.string()).record(1, 4000);
        }
        c.check();
    }
    // A write cut short at any byte keeps the old times, as a restart reads them.
    fs::remove_all(times);
    // Old and new texts are both 23 bytes, so limits 0 to 22 each cut the save, and the fixture
    // itself could not be written under them; hence the inner scope.
    for (std::size_t limit = 0; limit < newTimes.size(); ++limit) {
        writeAll(times, oldTimes);
        TimesTable table(times.string());
        {
            FileSizeLimit cut(limit);
            table.record(1, 4000);
        }
        EXPECT_EQ(table.best(1), 4000) << "the game goes on with the new best";
        EXPECT_EQ(readAll(times), oldTimes) << "cut at byte " << limit;
        // The live table says 4000 while a restart reads 5000: the failed save loses the record on
        // disk only.
        EXPECT_EQ(level1(), 5000) << "cut at byte " << limit;
    }
}

} // namespace
