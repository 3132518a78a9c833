#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "Content/ShapeRecordReader.h"

// Readers of the sections of a .level file. Each is given the stream at the start of its
// section and leaves it just after the section's end. A stream that has ended or failed reads
// as an empty section; a record is taken only when all of its values were read, and a section
// that ends on a fault leaves the stream failed, so the sections after it read as empty.

// One tile of a layer: image tn of the level's image list at world position (dx, dy).
struct TilePlacement {
    int tn;
    int dx;
    int dy;

    bool operator==(const TilePlacement&) const = default;
};

// One placed copy of item type shallowItemRef at world position (x, y).
struct ItemPlacement {
    unsigned shallowItemRef;
    int x;
    int y;

    bool operator==(const ItemPlacement&) const = default;
};

// One spawn point: position, point kind, enemy kind, delay in milliseconds and limit.
struct SpawnRecord {
    int x;
    int y;
    int spType;
    int esType;
    float timeDelay;
    int spLimit;

    bool operator==(const SpawnRecord&) const = default;
};

// The version word at the top of the file (not interpreted), then one separator character.
// Returns an empty string when no word could be read.
std::string readLevelHeader(std::istream& in);

// Placements up to the line "_" (or the end of the data). Placements whose tn is not a valid
// index below imageCount (tn = -1 included) are read and dropped.
std::vector<TilePlacement> readTileLayer(std::istream& in, std::size_t imageCount);

// The collision geometry section is read by readShapeRecords (Content/ShapeRecordReader.h).

// Placement records up to the line "_" (or the end of the data). Indices are not checked here:
// only the item manager knows how many item types there are.
std::vector<ItemPlacement> readItemPlacements(std::istream& in);

// Spawn records up to the line "_" (or the end of the data); each record's label is skipped.
std::vector<SpawnRecord> readSpawnRecords(std::istream& in);

// The esType of a level's boss.
inline constexpr int kBossEsType = 5;

// The records the game builds points from: a boss point that is timed (spType 0) or has a limit
// other than 1 would build several bosses, and the first to die would free the camera while
// the others live; such a point is dropped with a message naming the file.
std::vector<SpawnRecord> acceptedSpawnRecords(std::vector<SpawnRecord> records,
                                              const std::string& fileName);
