/*
 * Runs Scoreboard against real files: the tests write a table or leave it missing, build a board,
 * rank a score with insertScore, type letters with enterLetter, and compare the file's text and
 * the board's answers with what is expected. The table's text is a count line followed by "NAME
 * score" lines, and a ranked score stands there as "---" until its third letter is typed. The
 * fixture owns the folder and offers helpers that turn a board or a list of lines into one string,
 * so a whole table is compared at once.
 */
#include "Game/Scoreboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ScoreboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs at the same time apart and the test's name keeps the tests
        // of one run apart, so none deletes another's folder.
        dir = fs::temp_directory_path() /
              ("skarnveil_scores_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run leaves its folder behind, and process ids come round again; without this
        // an old table could be read as this test's own.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "score.tbl").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps the bytes as given, which the cases with "\r\n" and zero bytes need. The
    // temporary stream closes at the end of the statement, so the text is on disk before a board
    // is built.
    void writeTable(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // A file that cannot be opened gives an empty string, just as an empty file does; tests that
    // must tell the two apart ask fs::exists.
    std::string fileText() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The ten lines joined by "|", e.g. "AAA 1|" followed by nine empty lines.
    static std::string entries(const Scoreboard& board) {
        std::string all;
        for (int i = 0; i < Scoreboard::MAX_ENTRIES; ++i) {
            all += (i > 0 ? "|" : "") + board.getEntry(i);
        }
        return all;
    }
    // Builds the value to compare with entries(): the given lines, then empty ones up to
    // MAX_ENTRIES. Two lines "A 1" and "B 2" give "A 1|B 2" and eight more bars.
    static std::string lines(std::initializer_list<const char*> used) {
        std::string all;
        int i = 0;
        for (const char* line : used) {
            all += (i++ > 0 ? "|" : "") + std::string(line);
        }
        for (; i < Scoreboard::MAX_ENTRIES; ++i) {
            // With no lines given, i starts at 0 here and must add no bar, as ten empty entries
            // have nine bars between them.
            all += i > 0 ? "|" : "";
        }
        return all;
    }
    // A full table from P0Q 500 down to P9Q 50 in steps of 50, so 40 ranks below all of it and 900
    // above.
    static std::string tenEntries() {
        std::string text = "10\n";
        for (int i = 0; i < 10; ++i) {
            text += "P" + std::to_string(i) + "Q " + std::to_string(500 - 50 * i) + "\n";
        }
        return text;
    }

    fs::path dir;
    std::string path;
};

TEST_F(ScoreboardTest, RanksAScoreAndWritesTheFile) {
    const struct {
        const char* name;
        std::string table; // the file before; empty: no file
        int score;
        std::string after; // the file after
        bool asksName;
    } cases[] = {
        // Every score that enters the table is named, the first and the last too.
        {"empty table", "", 500, "1\n--- 500\n", true},
        {"below all, room left", "3\nAAA 300\nBBB 200\nCCC 100\n", 50,
         "4\nAAA 300\nBBB 200\nCCC 100\n--- 50\n", true},
        {"full table, below all", tenEntries(), 40, tenEntries(), false},
        {"tie ranks above", "2\nAAA 300\nBBB 200\n", 200, "3\nAAA 300\n--- 200\nBBB 200\n", true},
        {"top of a full table", tenEntries(), 900,
         "10\n--- 900\nP0Q 500\nP1Q 450\nP2Q 400\nP3Q 350\nP4Q 300\nP5Q 250\nP6Q 200\nP7Q "
         "150\nP8Q 100\n",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so the file of the case before has to go.
        fs::remove(path);
        if (!c.table.empty()) {
            writeTable(c.table);
        }
        Scoreboard board(path);
        EXPECT_FALSE(board.isEnteringName());
        board.insertScore(c.score);
        EXPECT_EQ(board.isEnteringName(), c.asksName);
        EXPECT_EQ(fileText(), c.after);
        EXPECT_EQ(board.tableText(), c.after);
    }
}

TEST_F(ScoreboardTest, TypedNameIsSavedAfterTheThirdLetter) {
    writeTable("2\nAAA 300\nBBB 200\n");
    Scoreboard board(path);
    // 200 ties with BBB and ranks above it, at index 1, so the letters typed next belong to entry
    // 1.
    board.insertScore(200);
    board.enterLetter('X');
    board.enterLetter('Y');
    EXPECT_EQ(board.getEntry(1), "XY- 200");
    EXPECT_EQ(fileText(), "3\nAAA 300\n--- 200\nBBB 200\n"); // quitting now keeps "---"
    board.enterLetter('Z');
    board.enterLetter('W'); // a fourth letter is ignored
    EXPECT_EQ(fileText(), "3\nAAA 300\nXYZ 200\nBBB 200\n");
    EXPECT_EQ(entries(board), lines({"AAA 300", "XYZ 200", "BBB 200"}));
    // This stays true after the name is complete, unlike needsName, which turns false with the
    // third letter.
    EXPECT_TRUE(board.isEnteringName());
    // An index outside 0 to 9 reads like an unused entry.
    EXPECT_EQ(board.getEntry(-1), "");
    EXPECT_EQ(board.getEntry(10), "");
}

TEST_F(ScoreboardTest, LettersWithoutARankedScoreChangeNothing) {
    writeTable(tenEntries());
    Scoreboard board(path);
    board.enterLetter('A');
    board.insertScore(10); // below a full table: no name to type
    board.enterLetter('B');
    EXPECT_FALSE(board.needsName());
    EXPECT_EQ(board.tableText(), tenEntries());
}

// The first score of an empty table asks for its name, and a second game's score asks again.
TEST_F(ScoreboardTest, TheFirstScoreOfAnEmptyTableIsNamedAndSoIsTheNextGames) {
    Scoreboard board(path);
    board.insertScore(120);
    EXPECT_TRUE(board.needsName());
    EXPECT_EQ(board.namePosition(), 0);
    for (const char c : {'A', 'B', 'C'}) {
        board.enterLetter(c);
    }
    EXPECT_FALSE(board.needsName());
    // 300 takes the first place and starts a new name at length 0; without that restart X, Y and Z
    // would be ignored as letters after the third.
    board.insertScore(300);
    EXPECT_TRUE(board.needsName());
    EXPECT_EQ(board.nameLength(), 0);
    for (const char c : {'X', 'Y', 'Z'}) {
        board.enterLetter(c);
    }
    EXPECT_EQ(fileText(), "2\nXYZ 300\nABC 120\n");
}

// Read up to what is valid, at most ten entries; never a crash.
TEST_F(ScoreboardTest, OverlongAndMalformedTablesReadWhatIsValid) {
    // The eleventh entry, ABC 90, is dropped although the count includes it.
    std::string eleven = "11\n";
    for (int i = 0; i < 11; ++i) {
        eleven += "ABC " + std::to_string(100 - i) + "\n";
    }
    // The count is an upper limit: 2147483647 with one entry gives one entry. An unreadable entry
    // ends the reading, so CCC 10 is lost after the four-letter BBBB while AAA 30 stays. The
    // unprintable text passes its length, 14, because a string made from a plain pointer would end
    // at the first zero byte.
    const struct {
        const char* name;
        std::string text;
        std::string entries;
    } cases[] = {
        {"eleven", eleven,
         lines({"ABC 100", "ABC 99", "ABC 98", "ABC 97", "ABC 96", "ABC 95", "ABC 94", "ABC 93",
                "ABC 92", "ABC 91"})},
        {"huge count", "2147483647\nAAA 1\n", lines({"AAA 1"})},
        {"count too big for int", "99999999999999999999\nAAA 1\n", lines({})},
        {"negative count", "-3\nAAA 1\n", lines({})},
        {"no count", "AAA 1\n", lines({})},
        {"fewer entries than counted", "3\nAAA 30\nBBB 20\n", lines({"AAA 30", "BBB 20"})},
        {"four-letter name", "3\nAAA 30\nBBBB 20\nCCC 10\n", lines({"AAA 30"})},
        {"two-letter name", "2\nAA 30\nBBB 20\n", lines({})},
        {"score not a number", "2\nAAA 3x\nBBB 20\n", lines({})},
        {"score too big", "2\nAAA 9999999999\nBBB 20\n", lines({})},
        {"placeholders and spacing", "3\r\n---  7\r\nNUL\t-2\r\n\nABC +5",
         lines({"--- 7", "NUL -2", "ABC 5"})},
        {"unprintable name", std::string("2\nAB\x01 5\n\0\0\0 4\n", 14), lines({})},
        {"empty", "", lines({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeTable(c.text);
        Scoreboard board(path);
        EXPECT_EQ(entries(board), c.entries);
        // Ranking into what was read works as for any table.
        const bool empty = board.count() == 0;
        // The score is above all those in the cases, so it must land in front whether the table
        // read was empty, partly filled or full.
        board.insertScore(1'000'000);
        EXPECT_EQ(board.getEntry(0), "--- 1000000") << (empty ? "empty" : "");
    }
}

// The new table is written beside the old one and replaces it only once complete.
TEST_F(ScoreboardTest, FailedWriteKeepsTheOldFile) {
    const std::string old = "2\nAAA 300\nBBB 200\n";
    writeTable(old);
    // A folder of that name cannot be opened as a file, even by a user with full rights.
    fs::create_directories(path + ".new"); // the new table cannot be written
    Scoreboard board(path);
    testing::internal::CaptureStderr();
    board.insertScore(250);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fileText(), old);
    EXPECT_NE(err.find("score.tbl"), std::string::npos);
    EXPECT_EQ(board.getEntry(1), "--- 250"); // the table in memory is still updated

    // A table left half-written by an interrupted run is simply replaced by the next write.
    fs::remove(path + ".new");
    std::ofstream(path + ".new") << "3\nAA";
    // The third letter causes the next write, which now succeeds and also saves the score that the
    // failed write could not.
    board.enterLetter('A');
    board.enterLetter('B');
    board.enterLetter('C');
    EXPECT_EQ(fileText(), "3\nAAA 300\nABC 250\nBBB 200\n");
    EXPECT_FALSE(fs::exists(path + ".new"));
}

TEST_F(ScoreboardTest, MissingFileIsAnEmptyTableAndNothingIsWrittenUntilARanking) {
    Scoreboard board(path);
    EXPECT_EQ(board.count(), 0);
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
