/*
 * Parses the sections of a level file from one shared stream, so they must be read in the order
 * the file holds them. The tile, item and spawn readers share one loop: test for the section's
 * end, read a record, skip its line break, keep it if there is room. Spawn records can then go
 * through acceptedSpawnRecords, which works on the list alone and refuses unsuitable boss points.
 */
#include "Content/LevelFileReader.h"

#include "Content/ContentLimits.h"

#include <cstdio>

namespace {

constexpr std::istream::int_type END = std::istream::traits_type::eof();

// Layers, placements and spawn points end on a peeked "_" or the end of the data; the "_" line
// (the character and its line break) is then skipped.
bool atSectionEnd(std::istream& in) {
    // On a failed stream peek also returns END, so a fault in one section makes the later loops
    // stop at once instead of spinning.
    const std::istream::int_type next = in.peek();
    if (next == '_' || next == END) {
        in.ignore(2);
        return true;
    }
    return false;
}

} // namespace

std::string readLevelHeader(std::istream& in) {
    // Read into a string, not a fixed buffer: the word is not interpreted and may be any length.
    std::string version;
    if (!(in >> version)) {
        return {};
    }
    in.ignore(1);
    return version;
}

std::vector<TilePlacement> readTileLayer(std::istream& in, std::size_t imageCount) {
    std::vector<TilePlacement> tiles;
    bool over = false;
    while (!atSectionEnd(in)) {
        TilePlacement tile{};
        in >> tile.tn;
        // Number extraction does not step over a separator such as a comma, so one character is
        // skipped by hand.
        in.ignore(1);
        in >> tile.dx;
        in.ignore(1);
        in >> tile.dy;
        if (in.fail()) {
            break;
        }
        // Leaves the stream on the first character of the next line, where atSectionEnd peeks.
        // With "3,64,128", a line break and "_", the tile (3, 64, 128) is read and the next test
        // ends the layer.
        in.ignore(1);
        // With an imageCount of 3, tn 0 to 2 are kept and 3 is dropped. Dropped tiles do not count
        // toward the limit.
        if (tile.tn >= 0 && static_cast<std::size_t>(tile.tn) < imageCount) {
            if (tiles.size() < ContentLimits::kTilesPerLayer) {
                tiles.push_back(tile);
            } else {
                over = true;
            }
        }
    }
    if (over) {
        ContentLimits::reportOverLimit("a level file", "tiles in a layer",
                                       ContentLimits::kTilesPerLayer);
    }
    return tiles;
}

std::vector<ItemPlacement> readItemPlacements(std::istream& in) {
    std::vector<ItemPlacement> items;
    bool over = false;
    while (!atSectionEnd(in)) {
        ItemPlacement item{};
        in >> item.shallowItemRef >> item.x >> item.y;
        if (in.fail()) {
            break;
        }
        in.ignore(1);
        // Records past the limit are still parsed, so that the stream reaches the "_" and the next
        // section starts in the right place.
        if (items.size() < ContentLimits::kItemPlacements) {
            items.push_back(item);
        } else {
            over = true;
        }
    }
    if (over) {
        ContentLimits::reportOverLimit("a level file", "placed items",
                                       ContentLimits::kItemPlacements);
    }
    return items;
}

std::vector<SpawnRecord> readSpawnRecords(std::istream& in) {
    std::vector<SpawnRecord> points;
    bool over = false;
    // The label must be a single word that does not start with "_": a space in it would shift the
    // values after it, and a leading "_" would end the section.
    while (!atSectionEnd(in)) {
        // The label is not interpreted; a string takes it whatever its length.
        std::string label;
        SpawnRecord point{};
        in >> label >> point.x >> point.y >> point.spType >> point.esType >> point.timeDelay >>
            point.spLimit;
        if (in.fail()) {
            break;
        }
        in.ignore(1);
        if (points.size() < ContentLimits::kSpawnPoints) {
            points.push_back(point);
        } else {
            over = true;
        }
    }
    if (over) {
        ContentLimits::reportOverLimit("a level file", "spawn points", ContentLimits::kSpawnPoints);
    }
    return points;
}

std::vector<SpawnRecord> acceptedSpawnRecords(std::vector<SpawnRecord> records,
                                              const std::string& fileName) {
    std::vector<SpawnRecord> accepted;
    accepted.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SpawnRecord& r = records[i];
        // A boss with spType 1 and limit 1 passes; with spType 0, or with limit 2 or -1, it is
        // refused. Other kinds are not checked.
        if (r.esType == kBossEsType && (r.spType == 0 || r.spLimit != 1)) {
            std::fprintf(stderr,
                         "Skarnveil: %s: spawn point %zu (the boss) is refused: a boss point "
                         "must be triggered and have a limit of 1\n",
                         fileName.c_str(), i);
            continue;
        }
        accepted.push_back(r);
    }
    return accepted;
}
