#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "TileSet.h"

namespace content {

struct TilePlace {
    int tn = 0;
    int x = 0;
    int y = 0;
};

struct LevelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    unsigned type = 0;
};

struct LevelItem {
    unsigned ref = 0;
    int x = 0;
    int y = 0;
};

struct LevelSpawn {
    int x = 0;
    int y = 0;
    int spType = 0;
    int esType = 0;
    float delay = 0.0f;
    int limit = 0;
};

// Everything a .level file holds, in the order it is written.
struct LevelData {
    std::vector<TilePlace> layers[4]; // foreground, main, middle, background
    std::vector<LevelBox> boxes;
    std::vector<LevelItem> items;
    std::vector<LevelSpawn> spawns;
};

// Item types of every level's .items file, in this order (index = placement reference).
struct ItemKind {
    char marker;
    const char* tile;
    unsigned code;
};
const std::vector<ItemKind>& itemKinds();

// The heights of the actors a marker spawns, to stand them on the floor of their cell.
using ActorHeights = std::map<int, int>; // esType -> frame height

constexpr int FLOOR_THICKNESS = 16;
constexpr int PLATFORM_THICKNESS = 12;
constexpr int WALL_THICKNESS = 12;
constexpr int CEILING_THICKNESS = 12;
constexpr int TRIGGER_THICKNESS = 8;
constexpr int MAX_BOX_WIDTH = 640;

// Turns the map into layers, geometry, items and spawn points: solid regions become floor
// strips, walls and ceilings; every section is sorted by x; long boxes are split; the closing
// box and spawn point are added. Background placements come from the theme (already in the
// background's own parallax coordinates). Throws std::runtime_error on a bad map.
LevelData compileLevel(const LevelSource& source, const TileSet& tiles, const ActorHeights& heights,
                       std::vector<TilePlace> background);

// Every decoration on the middle or main layer whose picture, as placed on the floor of its
// cell, covers rock or a platform: a tree grown into a ledge reads as a way up that is not one.
// Only the picture's opaque pixels count. Each is "'LETTER' at column C, row R covers rock (or
// a platform) at column C2, row R2". Front-layer pieces scroll at their own rate and are meant
// to pass over everything.
std::vector<std::string> decorationOverlaps(const LevelSource& source, const TileSet& tiles);

// Writes the records exactly as the game's readers skip over them.
void writeLevel(std::ostream& out, const LevelData& level);

} // namespace content
