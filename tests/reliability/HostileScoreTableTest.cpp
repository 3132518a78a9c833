// Hostile "score.tbl" folders: each case plays a small level to game over with the headless
// driver (the player runs into a hazard), which ranks the final score and saves the table. The
// old entries must survive in "score.tbl" or "score.tbl.bad", no planted link may be followed,
// and nothing may hang (the driver runs under `timeout`).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "Game/Scoreboard.h"
#include "support/ScriptedRun.h"

namespace {

namespace fs = std::filesystem;

// Start, run right into the hazard; the health is gone by pass 910.
constexpr const char* kToGameOver = "pass 2 mouse -220 20\n"
                                    "pass 3 button down 0\n"
                                    "pass 4 button up 0\n"
                                    "step 41 key down D\n"
                                    "pass 1000 quit\n";

const std::string kGoodTable = "3\nAAA 300\nBBB 200\nCCC 100\n";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class HostileScoreTable : public ::testing::Test {
protected:
    HostileScoreTable() {
        dir_ = fs::temp_directory_path() /
               ("skarnveil-hostile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(game());
        fs::copy(SKARNVEIL_TEST_DATA "/drawing/Graphics", game() / "Graphics");
        writeAll(dir_ / "run.txt", kToGameOver);
    }
    ~HostileScoreTable() override {
        std::error_code ignored;
        fs::permissions(table(), fs::perms::owner_all, ignored);
        fs::remove_all(dir_);
    }

    fs::path game() const { return dir_ / "game"; }
    fs::path table() const { return game() / "score.tbl"; }
    fs::path bad() const { return game() / "score.tbl.bad"; }

    // Plays to game over; the driver's exit status (-1 when it did not exit, e.g. killed by a
    // signal, 124 when it hung). `prefix` runs before the driver in the same shell.
    int play(const std::string& prefix = "") {
        const std::string command =
            "(" + prefix + " exec timeout -s KILL 120 " +
            scripted_run::Driver{.game = game(), .script = dir_ / "run.txt"}.command() +
            ") 2>&1 | cat >'" + (dir_ / "stderr.txt").string() + "'; exit ${PIPESTATUS[0]}";
        const int status = std::system(("bash -c \"" + escape(command) + "\"").c_str());
        said_ = readAll(dir_ / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string escape(const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c == '"' || c == '\\' || c == '$' || c == '`') {
                out += '\\';
            }
            out += c;
        }
        return out;
    }
    bool said(const std::string& text) const { return said_.find(text) != std::string::npos; }

    // The entries a fresh start of the game reads from the table.
    std::string entriesAfter() const {
        const Scoreboard board(table().string());
        std::string all;
        for (int i = 0; i < board.count(); ++i) {
            all += board.getEntry(i) + "|";
        }
        return all;
    }

    fs::path dir_;
    std::string said_;
};

// Tables that cannot be read whole: the good entries stay in the new table, the whole old file
// in "score.tbl.bad", and both are told.
TEST_F(HostileScoreTable, ADamagedTableIsKeptAsideAndItsGoodEntriesStay) {
    const struct {
        const char* name;
        std::string text;
        std::string entries; // read back from the new table after game over
    } cases[] = {
        {"control byte in a middle name",
         "3\nAAA 300\nB\x01"
         "B 200\nCCC 100\n",
         "AAA 300|CCC 100|--- 0|"},
        {"NUL in a name", std::string("3\nAAA 300\nB\0B 200\nCCC 100\n", 27),
         "AAA 300|CCC 100|--- 0|"},
        {"UTF-8 name", "3\nAAA 300\nB\xc3\xa9 200\nCCC 100\n", "AAA 300|CCC 100|--- 0|"},
        {"score of 2^63", "3\nAAA 300\nBBB 9223372036854775808\nCCC 100\n",
         "AAA 300|CCC 100|--- 0|"},
        {"count over INT_MAX", "2147483648\nAAA 300\nBBB 200\n", "AAA 300|BBB 200|--- 0|"},
        {"not a table", "hello\n", "--- 0|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(bad());
        writeAll(table(), c.text);
        ASSERT_EQ(play(), 0) << said_;
        EXPECT_EQ(readAll(bad()), c.text) << "the old file kept whole";
        EXPECT_EQ(entriesAfter(), c.entries);
        EXPECT_TRUE(said("kept as \"score.tbl.bad\"")) << said_;
    }
}

TEST_F(HostileScoreTable, AnEarlierBadTableIsNeverOverwrittenAndTheDamagedOneStays) {
    const std::string damaged = "3\nAAA 300\nBB\x01 200\nCCC 100\n";
    writeAll(table(), damaged);
    writeAll(bad(), "an earlier damaged table\n");
    ASSERT_EQ(play(), 0) << said_;
    EXPECT_EQ(readAll(bad()), "an earlier damaged table\n");
    EXPECT_EQ(readAll(table()), damaged) << "not overwritten with less";
    EXPECT_TRUE(said("an earlier one is there")) << said_;
}

TEST_F(HostileScoreTable, LinksAndSpecialFilesAreNeverWrittenThrough) {
    const fs::path victim = dir_ / "victim.txt";
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> check;
    } cases[] = {
        {"a link planted at score.tbl.new",
         [&] {
             writeAll(table(), kGoodTable);
             writeAll(victim, "precious\n");
             fs::create_symlink(victim, game() / "score.tbl.new");
         },
         [&] {
             EXPECT_EQ(readAll(victim), "precious\n");
             EXPECT_FALSE(fs::is_symlink(table()));
             EXPECT_EQ(entriesAfter(), "AAA 300|BBB 200|CCC 100|--- 0|");
             EXPECT_FALSE(fs::exists(fs::symlink_status(game() / "score.tbl.new")));
         }},
        {"a half-written score.tbl.new left by a killed save",
         [&] {
             writeAll(table(), kGoodTable);
             writeAll(game() / "score.tbl.new", "3\nAA");
         },
         [&] {
             EXPECT_EQ(entriesAfter(), "AAA 300|BBB 200|CCC 100|--- 0|");
             EXPECT_FALSE(fs::exists(game() / "score.tbl.new"));
         }},
        {"score.tbl is a link to a table elsewhere",
         [&] {
             writeAll(elsewhere / "real.tbl", kGoodTable);
             fs::create_symlink("../elsewhere/real.tbl", table());
         },
         [&] {
             EXPECT_TRUE(fs::is_symlink(table())) << "still a link";
             EXPECT_EQ(fs::read_symlink(table()), "../elsewhere/real.tbl");
             EXPECT_EQ(readAll(elsewhere / "real.tbl"), "4\nAAA 300\nBBB 200\nCCC 100\n--- 0\n");
         }},
        {"score.tbl is a link to something that is not a table",
         [&] {
             writeAll(victim, "precious\n");
             fs::create_symlink(victim, table());
         },
         [&] {
             EXPECT_EQ(readAll(victim), "precious\n");
             EXPECT_TRUE(fs::is_symlink(table()));
             EXPECT_TRUE(said("is left as it is")) << said_;
         }},
        {"a read-only table",
         [&] {
             writeAll(table(), kGoodTable);
             fs::permissions(table(), fs::perms::owner_read | fs::perms::group_read);
         },
         [&] {
             EXPECT_EQ(readAll(table()), kGoodTable);
             EXPECT_EQ(fs::status(table()).permissions(),
                       fs::perms::owner_read | fs::perms::group_read);
             EXPECT_TRUE(said("read-only")) << said_;
         }},
        {"a table of mode 600 keeps it",
         [&] {
             writeAll(table(), kGoodTable);
             fs::permissions(table(), fs::perms::owner_read | fs::perms::owner_write);
         },
         [&] {
             EXPECT_EQ(entriesAfter(), "AAA 300|BBB 200|CCC 100|--- 0|");
             EXPECT_EQ(fs::status(table()).permissions(),
                       fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"a FIFO in place of score.tbl", [&] { ASSERT_EQ(::mkfifo(table().c_str(), 0644), 0); },
         [&] {
             EXPECT_TRUE(fs::is_fifo(table()));
             EXPECT_TRUE(said("not a regular file")) << said_;
         }},
        {"a folder in place of score.tbl", [&] { fs::create_directories(table() / "inside"); },
         [&] {
             EXPECT_TRUE(fs::is_directory(table() / "inside"));
             EXPECT_TRUE(said("not a regular file")) << said_;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& p : {table(), bad(), game() / "score.tbl.new"}) {
            std::error_code ignored;
            fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ignored);
            fs::remove_all(p);
        }
        c.prepare();
        ASSERT_EQ(play(), 0) << said_;
        c.check();
        EXPECT_FALSE(fs::exists(fs::symlink_status(bad()))) << "nothing to keep aside";
    }
}

// With `ulimit -f 0` every write to a file fails (SIGXFSZ, then EFBIG): the save says so and
// the old table stays; the game ends normally.
TEST_F(HostileScoreTable, TheFileSizeLimitFailsTheSaveAndKeepsTheOldTable) {
    writeAll(table(), kGoodTable);
    ASSERT_EQ(play("ulimit -f 0;"), 0) << said_;
    EXPECT_EQ(readAll(table()), kGoodTable);
    EXPECT_FALSE(fs::exists(game() / "score.tbl.new"));
    EXPECT_TRUE(said("file-size limit")) << said_;
}

// A FIFO in place of a level file, a sound or a picture is refused at once, not waited on.
TEST_F(HostileScoreTable, FifosInPlaceOfContentNeverHang) {
    fs::remove(game() / "Graphics" / "level1.tiles");
    ASSERT_EQ(::mkfifo((game() / "Graphics" / "level1.tiles").c_str(), 0644), 0);
    fs::create_directories(game() / "Sound FX" / "Gun Fire" / "Varnak");
    ASSERT_EQ(::mkfifo((game() / "Sound FX" / "Gun Fire" / "Varnak" / "pistol.wav").c_str(), 0644),
              0);
    ASSERT_EQ(::mkfifo((game() / "Graphics" / "menu2.png").c_str(), 0644), 0);
    ASSERT_EQ(play(), 0) << said_;
    EXPECT_TRUE(said("level1.tiles cannot be read (not a regular file)")) << said_;
    EXPECT_TRUE(said("pistol.wav\" cannot be read: not a regular file")) << said_;
    EXPECT_TRUE(said("menu2.png\": cannot be read (not a regular file)")) << said_;
    // The level itself is a FIFO too: an empty level, and the game still ends.
    fs::remove(game() / "Graphics" / "level1.level");
    ASSERT_EQ(::mkfifo((game() / "Graphics" / "level1.level").c_str(), 0644), 0);
    writeAll(dir_ / "run.txt", "pass 2 mouse -220 20\npass 3 button down 0\npass 200 quit\n");
    ASSERT_EQ(play(), 0) << said_;
    EXPECT_TRUE(said("level1.level cannot be read (not a regular file)")) << said_;
}

} // namespace
