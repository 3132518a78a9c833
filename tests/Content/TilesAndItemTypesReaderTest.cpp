/*
 * Checks the readers of tile rectangles and item types, from fixture files and from short texts.
 * Both return the records read whole before the end or the first bad one, and a missing file gives
 * an empty list.
 */
#include "Content/ItemTypesFileReader.h"
#include "Content/TilesFileReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string READERS_DIR = std::string(SKARNVEIL_TEST_DATA) + "/readers/";

} // namespace

TEST(TilesFileReader, ThreeRecordsGiveThreeRectanglesWithOrWithoutFinalLineBreak) {
    const std::vector<TileRect> expected{{0, 0, 32, 32}, {32, 0, 64, 32}, {64, 16, 74, 36}};
    for (const char* name : {"three.tiles", "three_no_final_break.tiles"}) {
        EXPECT_EQ(readTilesFile(READERS_DIR + name), expected) << name;
    }
}

TEST(TilesFileReader, EndsAtTheFirstRecordThatCannotBeReadWhole) {
    struct Case {
        const char* text;
        std::vector<TileRect> expected;
    };
    // A record holds x, y, width and height, while the rectangle holds edges: "-5 -5 10 10"
    // becomes {-5, -5, 5, 5}. Reading does not pick up again after a fault, so the good third
    // record behind "x" is lost. The last case leaves the range at the lower end: -2147483648 plus
    // a height of -1.
    const Case cases[] = {
        {"", {}},
        {"\n\n", {}},
        {"-5 -5 10 10\n", {{-5, -5, 5, 5}}},
        {"0 0 32 32\n32 0 x 32\n64 16 10 20\n", {{0, 0, 32, 32}}},
        {"0 0 32 32\n32 0 32", {{0, 0, 32, 32}}},
        // An edge beyond the integer range is unreadable, not a wrapped rectangle.
        {"0 0 32 32\n2147483647 0 1 1\n64 16 10 20\n", {{0, 0, 32, 32}}},
        {"0 -2147483648 1 -1\n", {}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(readTilesFile(in), c.expected) << c.text;
    }
}

TEST(TilesFileReader, MissingFileGivesNoRectangles) {
    EXPECT_TRUE(readTilesFile(READERS_DIR + "no_such.tiles").empty());
}

TEST(ItemTypesFileReader, CodesTenElevenSeventeenGiveThreeRecordsInOrder) {
    const std::vector<ItemTypeRecord> expected{
        {100, 200, 16, 16, 10}, {120, 200, 16, 16, 11}, {140, 200, 24, 8, 17}};
    EXPECT_EQ(readItemTypes(READERS_DIR + "three.items"), expected);
}

TEST(ItemTypesFileReader, EndsOnUnderscoreEndOfDataOrFirstBadRecord) {
    struct Case {
        const char* text;
        std::size_t taken;
    };
    // The two skipped characters are normally the line break after the height and the blank line;
    // in "\n#10" they are the line break and "#". A code ending the data without a line break
    // counts, giving 2, but "q1" is no number, so reading stops at 1 and the record with code 17
    // is not reached.
    const Case cases[] = {
        {"", 0},
        {"_\n100 200 16 16\n\n10\n", 0},
        {"100 200 16 16\n\n10\n120 200 16 16\n\n11\n", 2},
        {"100 200 16 16\n\n10\n120 200 16 16\n\n11", 2},
        {"100 200 16 16\n\n10\n120 200 16", 1},
        {"100 200 16 16\n\n10\n120 200 16 16\n\nq1\n140 200 24 8\n\n17\n", 1},
        {"100 200 16 16\n\n10\n120 2x0 16 16\n\n11\n", 1},
        {"2147483647 200 16 16\n\n10\n", 0},
        // The two characters before the code are skipped whatever they are.
        {"100 200 16 16\n#10\n120 200 16 16\n\n11\n", 2},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(readItemTypes(in).size(), c.taken) << c.text;
    }
    EXPECT_TRUE(readItemTypes(READERS_DIR + "no_such.items").empty());
}
