// The level compiler: solid regions become floors, walls and ceilings; sections are sorted and
// closed; the records read back through the game's own readers.
#include "LevelCompiler.h"
#include "LevelSource.h"

#include "Content/LevelFileReader.h"
#include "Content/ShapeRecordReader.h"

#include <gtest/gtest.h>

#include "support/PlainTiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace content;

namespace {

using testsupport::plainTiles;

LevelSource sourceFrom(const std::string& text) {
    const fs::path file =
        fs::temp_directory_path() / ("skarnveil-level-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(file);
        out << text;
    }
    LevelSource source = loadLevelSource(file);
    fs::remove(file);
    return source;
}

const char* HEADER = "level 1\ntheme forest\npalette level1\norigin 0 0\nexit 9350\nlock 0\n"
                     "spawn c 0 2500 2\nspawn B 1 1000 1\nmap\n";

// 30 columns: a ground of two rows, a raised block with an overhang, a platform, markers.
std::string smallMap() {
    return std::string(HEADER) + "|.............................\n"
                                 "|.............................\n"
                                 "|..........====...............\n"
                                 "|.....................#####...\n"
                                 "|.....c..........+....#####.B.\n"
                                 "##############################\n"
                                 "##############################\n"
                                 "end\n";
}

std::vector<LevelBox> boxesOf(const LevelData& level, unsigned type) {
    std::vector<LevelBox> out;
    for (const LevelBox& b : level.boxes) {
        if (b.type == type) {
            out.push_back(b);
        }
    }
    return out;
}

TEST(LevelCompiler, SolidRegionsBecomeFloorsWallsAndCeilings) {
    const LevelData level =
        compileLevel(sourceFrom(smallMap()), plainTiles(), {{0, 64}, {5, 192}}, {});
    // Floor strips: the ground (960 px, split at 640) minus the block's foot, and the block top.
    std::vector<LevelBox> floors = boxesOf(level, 1);
    ASSERT_EQ(floors.size(), 4u);
    for (const LevelBox& f : floors) {
        EXPECT_EQ(f.h, FLOOR_THICKNESS);
        EXPECT_LE(f.w, MAX_BOX_WIDTH);
    }
    bool blockTop = false;
    for (const LevelBox& f : floors) {
        blockTop = blockTop || (f.x == 22 * 32 && f.y == 3 * 32 && f.w == 5 * 32);
    }
    EXPECT_TRUE(blockTop);
    // The raised block has a wall on each side, reaching into the ground below it, taller
    // than the player's body so that it pushes.
    int blockWalls = 0;
    for (const LevelBox& w : boxesOf(level, 0)) {
        if (w.y == 3 * 32 && (w.x == 22 * 32 || w.x == 27 * 32 - WALL_THICKNESS)) {
            ++blockWalls;
            EXPECT_EQ(w.h, 2 * 32 + FLOOR_THICKNESS);
        }
    }
    EXPECT_EQ(blockWalls, 2);
    // One-way platform at the top of its cells.
    const std::vector<LevelBox> platforms = boxesOf(level, 2);
    ASSERT_EQ(platforms.size(), 1u);
    EXPECT_EQ(platforms[0].x, 11 * 32);
    EXPECT_EQ(platforms[0].w, 4 * 32);
    EXPECT_EQ(platforms[0].h, PLATFORM_THICKNESS);
}

TEST(LevelCompiler, SectionsAreSortedAndClosed) {
    const LevelData level =
        compileLevel(sourceFrom(smallMap()), plainTiles(), {{0, 64}, {5, 192}}, {});
    for (std::size_t i = 1; i < level.boxes.size(); ++i) {
        EXPECT_LE(level.boxes[i - 1].x, level.boxes[i].x);
    }
    for (const auto& layer : level.layers) {
        for (std::size_t i = 1; i < layer.size(); ++i) {
            EXPECT_LE(layer[i - 1].x, layer[i].x);
        }
    }
    // The closing box lies far right of everything else and is plain wall.
    const LevelBox& last = level.boxes.back();
    EXPECT_EQ(last.type, 0u);
    EXPECT_GT(last.x, level.boxes[level.boxes.size() - 2].x + 1280);
    // Spawns: the cyborg, the boss standing on its floor, then a point that spawns nothing.
    ASSERT_EQ(level.spawns.size(), 3u);
    EXPECT_EQ(level.spawns[0].esType, 0);
    EXPECT_EQ(level.spawns[0].y, 5 * 32 - 64 - 2);
    EXPECT_EQ(level.spawns[1].esType, 5);
    EXPECT_NE(level.spawns[1].spType, 0);
    EXPECT_EQ(level.spawns[1].limit, 1);
    EXPECT_EQ(level.spawns[1].y, 5 * 32 - 192 - 2);
    EXPECT_EQ(level.spawns[2].esType, 4);
    EXPECT_NE(level.spawns[2].spType, 0);
    ASSERT_EQ(level.items.size(), 1u);
    EXPECT_EQ(level.items[0].ref, 0u); // health
}

TEST(LevelCompiler, RecordsReadBackThroughTheGameReaders) {
    const TileSet tiles = plainTiles();
    const LevelData level = compileLevel(sourceFrom(smallMap()), tiles, {{0, 64}, {5, 192}}, {});
    std::stringstream file;
    writeLevel(file, level);
    EXPECT_FALSE(readLevelHeader(file).empty());
    const std::size_t images = tiles.pictures().size() + 1;
    for (int l = 0; l < 4; ++l) {
        const std::vector<TilePlacement> layer = readTileLayer(file, images);
        ASSERT_EQ(layer.size(), level.layers[l].size()) << "layer " << l;
        for (std::size_t i = 0; i < layer.size(); ++i) {
            EXPECT_EQ(layer[i].tn, level.layers[l][i].tn);
            EXPECT_EQ(layer[i].dx, level.layers[l][i].x);
            EXPECT_EQ(layer[i].dy, level.layers[l][i].y);
        }
    }
    const std::vector<ShapeRecord> boxes = readShapeRecords(file);
    ASSERT_EQ(boxes.size(), level.boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i], (ShapeRecord{level.boxes[i].x, level.boxes[i].y, level.boxes[i].w,
                                         level.boxes[i].h, level.boxes[i].type}));
    }
    EXPECT_EQ(readItemPlacements(file).size(), level.items.size());
    const std::vector<SpawnRecord> spawns = readSpawnRecords(file);
    ASSERT_EQ(spawns.size(), level.spawns.size());
    EXPECT_EQ(spawns[0].timeDelay, 2500.0f);
    EXPECT_FALSE(file.fail());
}

TEST(LevelCompiler, DecorationsOverRockOrPlatformsAreNamedWithTheirCells) {
    // A tree 40 x 80 px (it reaches into the next column and two rows up) and a sign whose
    // opaque half is its left 16 px, on the middle, main and front layers.
    TileSet tiles = plainTiles();
    tiles.add("tree", Canvas(40, 80, argb(20, 90, 30)));
    Canvas sign(48, 32);
    sign.fillRect(0, 0, 16, 32, argb(200, 200, 40));
    tiles.add("sign", sign);
    const std::string legend = "legend T middle tree\nlegend M main tree\nlegend F front tree\n"
                               "legend G middle sign\nmap\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Open air over the tree: nothing to say.
        {".....\n.....\n.....\n.T...\n#####\n", ""},
        // An overhang two rows up: the top of the picture is in the rock.
        {".....\n.###.\n.....\n.T...\n#####\n", "'T' (tree) at column 1, row 3 covers rock at "
                                                     "column 1, row 1"},
        // The main layer is held to the same rule; a platform in the next column counts.
        {".....\n.....\n..==.\n.M...\n#####\n", "'M' (tree) at column 1, row 3 covers a "
                                                     "platform at column 2, row 2"},
        // The sign's transparent part over a step of rock is no overlap.
        {".....\n.....\n.....\n.G#..\n#####\n", ""},
        {".....\n.....\n.....\n.T=..\n#####\n", "'T' (tree) at column 1, row 3 covers a "
                                                     "platform at column 2, row 3"},
        // Front-layer pieces pass over everything by design.
        {".....\n.###.\n.....\n.F...\n#####\n", ""},
    };
    for (const auto& [map, expected] : cases) {
        const LevelSource source = sourceFrom("level 1\ntheme forest\n" + legend + map + "end\n");
        const std::vector<std::string> found = decorationOverlaps(source, tiles);
        if (expected.empty()) {
            EXPECT_TRUE(found.empty()) << map << (found.empty() ? "" : found.front());
        } else {
            ASSERT_EQ(found.size(), 1u) << map;
            EXPECT_EQ(found[0], expected) << map;
        }
    }
}

TEST(LevelSourceFile, RefusesBadSources) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"spawn c 0 0 2\n", "delay above 0"},
        {"spawn c 0 -5 2\n", "delay above 0"},
        {"legend T sideways pine\n", "legend"},
        {"colour red\n", "unknown keyword"},
    };
    for (const auto& [line, message] : cases) {
        const std::string text = "level 1\n" + line + "map\n#\nend\n";
        try {
            sourceFrom(text);
            ADD_FAILURE() << "accepted: " << line;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // A letter the legend does not know is refused when the map is compiled.
    EXPECT_THROW(
        compileLevel(sourceFrom(std::string(HEADER) + "..Z..\n#####\nend\n"), plainTiles(), {}, {}),
        std::runtime_error);
}

} // namespace
