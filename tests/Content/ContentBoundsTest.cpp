// What one content record may declare is bounded: past each limit the records are read (so the
// sections after them stay in place) and dropped, with one message.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "Content/ContentLimits.h"
#include "Content/ItemTypesFileReader.h"
#include "Content/LevelFileReader.h"
#include "Content/ShapeRecordReader.h"
#include "Content/SpriteFileReader.h"
#include "Content/TilesFileReader.h"

namespace {

std::string repeat(const std::string& record, std::size_t n) {
    std::string text;
    text.reserve(record.size() * n);
    for (std::size_t i = 0; i < n; ++i) {
        text += record;
    }
    return text;
}

TEST(ContentBounds, EachKindOfRecordStopsAtItsLimitAndTheRestOfTheFileStillReads) {
    using namespace ContentLimits;
    struct Case {
        const char* what; // as the message names it
        std::size_t limit;
        // Reads `n` records of the kind followed by one more section; gives the records kept
        // and whether the section after them was still read.
        std::function<std::pair<std::size_t, bool>(std::size_t n)> read;
    };
    const Case cases[] = {
        {"tiles in a layer", kTilesPerLayer,
         [](std::size_t n) {
             std::istringstream in(repeat("1\n0\n0\n", n) + "_\n1\n5\n5\n_\n");
             const std::size_t kept = readTileLayer(in, 2).size();
             return std::pair{kept, readTileLayer(in, 2).size() == 1};
         }},
        {"collision boxes", kBoxesPerLevel,
         [](std::size_t n) {
             std::istringstream in(repeat("B\n0 0 8 8 1\n", n) + "_\n0 1 2\n_\n");
             const std::size_t kept = readShapeRecords(in).size();
             return std::pair{kept, readItemPlacements(in).size() == 1};
         }},
        {"placed items", kItemPlacements,
         [](std::size_t n) {
             std::istringstream in(repeat("0 1 2\n", n) + "_\nspawn 1 2 1 0 0 1\n_\n");
             const std::size_t kept = readItemPlacements(in).size();
             return std::pair{kept, readSpawnRecords(in).size() == 1};
         }},
        {"spawn points", kSpawnPoints,
         [](std::size_t n) {
             std::istringstream in(repeat("spawn 1 2 1 0 0 1\n", n) + "_\n");
             return std::pair{readSpawnRecords(in).size(), true};
         }},
        {"tile records", kTileRecords,
         [](std::size_t n) {
             std::istringstream in(repeat("0 0 8 8\n", n));
             return std::pair{readTilesFile(in).size(), true};
         }},
        {"item types", kItemTypes,
         [](std::size_t n) {
             std::istringstream in(repeat("0 0 8 8\n\n10\n", n) + "_\n");
             return std::pair{readItemTypes(in).size(), true};
         }},
        // Sprites: one frame of many boxes, one animation of many frames, one slot of many
        // animations; slot 1 after them must still be read.
        {"collision boxes in a frame", kBoxesPerFrame,
         [](std::size_t n) {
             std::istringstream in("0\n0 0 8 8 100\n" + repeat("B\n0 0 8 8 1\n", n) +
                                   "E\n;\n_\n1\n0 0 8 8 100\nE\n;\n_\n");
             const SpriteSlotRecords slots = readSpriteFile(in);
             return std::pair{slots[0].at(0).at(0).boxes.size(), slots[1].size() == 1};
         }},
        {"frames in an animation", kFramesPerAnimation,
         [](std::size_t n) {
             std::istringstream in("0\n" + repeat("0 0 8 8 100\nE\n", n) +
                                   ";\n_\n1\n0 0 8 8 100\nE\n;\n_\n");
             const SpriteSlotRecords slots = readSpriteFile(in);
             return std::pair{slots[0].at(0).size(), slots[1].size() == 1};
         }},
        {"animations in a slot", kAnimationsPerSlot,
         [](std::size_t n) {
             std::istringstream in("0\n" + repeat("0 0 8 8 100\nE\n;\n", n) +
                                   "_\n1\n0 0 8 8 100\nE\n;\n_\n");
             const SpriteSlotRecords slots = readSpriteFile(in);
             return std::pair{slots[0].size(), slots[1].size() == 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        const auto [atLimit, afterAtLimit] = c.read(c.limit);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the limit itself is allowed";
        EXPECT_EQ(atLimit, c.limit);
        EXPECT_TRUE(afterAtLimit);

        ::testing::internal::CaptureStderr();
        const auto [over, afterOver] = c.read(c.limit + 3);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(over, c.limit);
        EXPECT_TRUE(afterOver) << "what follows the dropped records is read as before";
        EXPECT_NE(said.find("more than " + std::to_string(c.limit) + " " + c.what +
                            "; the rest are ignored"),
                  std::string::npos)
            << said;
    }
}

// A boss point that would build more than one boss is refused by the level reader.
TEST(ContentBounds, ABossPointThatIsTimedOrNotLimitedToOneIsRefused) {
    const struct {
        SpawnRecord record;
        bool kept;
    } cases[] = {
        {{900, 300, 1, kBossEsType, 0.0f, 1}, true},     // triggered, one boss
        {{900, 300, 0, kBossEsType, 2500.0f, 1}, false}, // timed: a boss every 2.5 s
        {{900, 300, 1, kBossEsType, 0.0f, 2}, false},    // two bosses
        {{900, 300, 1, kBossEsType, 0.0f, -1}, false},   // never runs out
        {{900, 300, 1, kBossEsType, 0.0f, 0}, false},    // no boss: the level could not end
        {{800, 300, 0, 1, 2500.0f, 3}, true},            // an ordinary timed point
        {{800, 300, 1, 0, 0.0f, -1}, true},              // an ordinary endless point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.record.spType) + " " + std::to_string(c.record.esType) + " " +
                     std::to_string(c.record.spLimit));
        ::testing::internal::CaptureStderr();
        const std::vector<SpawnRecord> accepted =
            acceptedSpawnRecords({{100, 0, 1, 0, 0.0f, 1}, c.record}, "./Graphics/level9.level");
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(accepted.size(), c.kept ? 2u : 1u);
        EXPECT_EQ(accepted[0], (SpawnRecord{100, 0, 1, 0, 0.0f, 1}));
        if (c.kept) {
            EXPECT_EQ(accepted[1], c.record);
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find("./Graphics/level9.level: spawn point 1 (the boss) is refused"),
                      std::string::npos)
                << said;
        }
    }
}

} // namespace
