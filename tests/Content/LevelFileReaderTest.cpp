/*
 * Passes one stream through the section readers of a level and checks which records come out. The
 * shared path is readLevel: header, four tile layers, boxes, item placements, then spawn points,
 * each reader starting where the one before it stopped. Fixture text is cut or edited in memory to
 * build damaged levels, and those cases compare only the seven record counts. In these cases a
 * fault keeps the whole records read before it and leaves every later section empty.
 */
#include "Content/LevelFileReader.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string READERS_DIR = std::string(SKARNVEIL_TEST_DATA) + "/readers/";

// The fixtures' levels use the blank image and three tile images.
constexpr std::size_t IMAGE_COUNT = 4;

struct LevelContents {
    std::string header;
    std::array<std::vector<TilePlacement>, 4> layers;
    std::vector<ShapeRecord> boxes;
    std::vector<ItemPlacement> items;
    std::vector<SpawnRecord> spawns;

    // Record counts: layers 0-3, boxes, item placements, spawn points.
    std::array<std::size_t, 7> counts() const {
        // The expected arrays in the tests rely on this order. The undamaged fixture gives {2, 1,
        // 0, 2, 2, 2, 2}: two tiles, one tile, an empty layer, two tiles, then two each of boxes,
        // items and spawns.
        return {layers[0].size(), layers[1].size(), layers[2].size(), layers[3].size(),
                boxes.size(),     items.size(),     spawns.size()};
    }
};

// The sections in the order the level load hands the stream on.
LevelContents readLevel(std::istream& in) {
    LevelContents level;
    level.header = readLevelHeader(in);
    // The sections carry no names here, so only the call order tells them apart. One layer read
    // too few or too many would hand tile lines to the box reader.
    for (auto& layer : level.layers) {
        layer = readTileLayer(in, IMAGE_COUNT);
    }
    level.boxes = readShapeRecords(in);
    level.items = readItemPlacements(in);
    level.spawns = readSpawnRecords(in);
    return level;
}

LevelContents readLevelText(const std::string& text) {
    std::istringstream in(text);
    return readLevel(in);
}

// A file that cannot be opened gives an empty string, so a test that builds its cases from the
// text asserts first that it is not empty.
std::string fileText(const std::string& name) {
    std::ifstream in(READERS_DIR + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text up to and including the first occurrence of marker.
std::string cutAfter(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    return text.substr(0, at + marker.size());
}

// Only the first occurrence changes, so from has to be long enough to pin one place: "3\n96" hits
// the index line of the second tile in layer 0, where "3" alone could match elsewhere.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

} // namespace

TEST(LevelFileReader, ReadsEverySectionAndEndsAfterTheLast) {
    std::ifstream in(READERS_DIR + "full.level");
    ASSERT_TRUE(in);
    const LevelContents level = readLevel(in);

    EXPECT_EQ(level.header, "1.0");
    // tn 4 (equal to the image count) and tn -1 are dropped; the blank image 0 is a valid index.
    EXPECT_EQ(level.layers[0], (std::vector<TilePlacement>{{1, 0, 0}, {3, 96, 0}}));
    EXPECT_EQ(level.layers[1], (std::vector<TilePlacement>{{2, 0, 448}}));
    EXPECT_TRUE(level.layers[2].empty()); // the layer is only the line "_"
    EXPECT_EQ(level.layers[3], (std::vector<TilePlacement>{{0, 0, 100}, {2, 640, 100}}));
    // The circle record between the boxes is discarded.
    EXPECT_EQ(level.boxes,
              (std::vector<ShapeRecord>{{0, 448, 1000, 32, 1}, {1000, 400, 64, 80, 0}}));
    EXPECT_EQ(level.items, (std::vector<ItemPlacement>{{0, 300, 400}, {1, 600, 400}}));
    EXPECT_EQ(level.spawns,
              (std::vector<SpawnRecord>{{800, 300, 0, 1, 2500.0f, 3}, {1200, 300, 1, 2, 0.5f, 1}}));
    // The spawn reader has to take the closing line as well, so nothing is left in the stream
    // after the last section.
    EXPECT_EQ(in.peek(), std::istream::traits_type::eof());
}

TEST(LevelFileReader, FileEndingInsideLayerTwoLeavesTheRestEmpty) {
    std::ifstream in(READERS_DIR + "ends_in_layer2.level");
    ASSERT_TRUE(in);
    const LevelContents level = readLevel(in);

    EXPECT_EQ(level.layers[0], (std::vector<TilePlacement>{{1, 0, 0}}));
    EXPECT_EQ(level.layers[1], (std::vector<TilePlacement>{{2, 0, 448}}));
    // The five zeros cover the layer the file breaks off in and the four sections whose readers
    // are still called on the used-up stream.
    EXPECT_EQ(level.counts(), (std::array<std::size_t, 7>{1, 1, 0, 0, 0, 0, 0}));
}

TEST(LevelFileReader, SectionEndsAndFaultsKeepWhatWasReadBefore) {
    const std::string full = fileText("full.level");
    ASSERT_FALSE(full.empty());
    struct Case {
        const char* name;
        std::string text;
        std::array<std::size_t, 7> counts;
    };
    // Counts show where reading stopped. A cut inside the circle gives one box, because the second
    // box comes after it and is not reached. The unreadable delay "soon" loses the second spawn
    // record but not the first. A missing last "_" or line break costs nothing, as every record
    // was already whole.
    const Case cases[] = {
        {"empty stream", "", {0, 0, 0, 0, 0, 0, 0}},
        {"header only", "1.0\n", {0, 0, 0, 0, 0, 0, 0}},
        {"empty layers and placements between records",
         "1.0\n_\n_\n_\n_\nB\n0 0 8 8 1\n_\n_\nspawn 1 2 0 1 10 1\n_\n",
         {0, 0, 0, 0, 1, 0, 1}},
        {"garbage tn in layer 0", replaced(full, "3\n96", "x\n96"), {1, 0, 0, 0, 0, 0, 0}},
        {"garbage dy in layer 3", replaced(full, "640\n100", "640\n-z"), {2, 1, 0, 1, 0, 0, 0}},
        {"cut inside a box", cutAfter(full, "1000 400 64"), {2, 1, 0, 2, 1, 0, 0}},
        {"cut inside the circle", cutAfter(full, "500 400"), {2, 1, 0, 2, 1, 0, 0}},
        {"garbage box id", replaced(full, "64 80 0", "64 80 ?"), {2, 1, 0, 2, 1, 0, 0}},
        {"cut inside a placement", cutAfter(full, "1 600"), {2, 1, 0, 2, 2, 1, 0}},
        {"garbage placement index",
         replaced(full, "1 600 400", "one 600 400"),
         {2, 1, 0, 2, 2, 1, 0}},
        {"cut inside a spawn record", cutAfter(full, "spawn 1200 300 1"), {2, 1, 0, 2, 2, 2, 1}},
        {"garbage spawn delay", replaced(full, "0.5", "soon"), {2, 1, 0, 2, 2, 2, 1}},
        {"no final \"_\" after the spawns", cutAfter(full, "0.5 1\n"), {2, 1, 0, 2, 2, 2, 2}},
        {"no final line break", full.substr(0, full.size() - 1), {2, 1, 0, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readLevelText(c.text).counts(), c.counts) << c.name;
    }
}

TEST(LevelFileReader, AnyCutOrCorruptedCharacterStillEnds) {
    const std::string full = fileText("full.level");
    const std::array<std::size_t, 7> fullCounts = readLevelText(full).counts();
    // The length runs up to and including the full size, so the uncut text is checked too. A
    // prefix may lose records but must not gain any in any section.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        const std::array<std::size_t, 7> counts = readLevelText(full.substr(0, length)).counts();
        for (std::size_t section = 0; section < counts.size(); ++section) {
            EXPECT_LE(counts[section], fullCounts[section]) << "cut at " << length;
        }
    }
    for (std::size_t at = 0; at < full.size(); ++at) {
        // Some of these characters mean something to the readers: "_" closes a section, "B" opens
        // a box, a line break shifts the fields and "-" can make a number negative. The result is
        // dropped, since only ending is required.
        for (const char garbage : {'#', '_', 'B', 'C', '\n', '-'}) {
            std::string text = full;
            text[at] = garbage;
            readLevelText(text); // must end; the sanitizers watch the reads
        }
    }
}

TEST(LevelFileReader, TileIndicesAreComparedAsUnsigned) {
    struct Case {
        const char* text;
        std::size_t imageCount;
        std::size_t taken;
    };
    // As unsigned values -1 and -2147483648 are far above 1000, so the single test against the
    // image count also drops negative indices. The limit is exclusive: index 0 fits one image,
    // index 1 does not, and with no images even 0 is dropped.
    const Case cases[] = {
        {"0\n5\n6\n_\n", 1, 1},     {"1\n5\n6\n_\n", 1, 0},
        {"-1\n5\n6\n_\n", 1000, 0}, {"-2147483648\n5\n6\n_\n", 1000, 0},
        {"0\n5\n6\n_\n", 0, 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(readTileLayer(in, c.imageCount).size(), c.taken) << c.text;
        // A dropped tile is still read to its end, otherwise its leftover lines would be taken for
        // the next tile.
        EXPECT_EQ(in.peek(), std::istream::traits_type::eof()) << c.text;
    }
}
