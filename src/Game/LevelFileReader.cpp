#include "Game/LevelFileReader.h"

namespace {

constexpr std::istream::int_type END = std::istream::traits_type::eof();

// Layers, placements and spawn points end on a peeked "_" or the end of the data; the "_" line
// (the character and its line break) is then skipped.
bool atSectionEnd(std::istream& in) {
    // On a failed stream peek also gives END, so a fault in one section makes the loops of the
    // following ones stop at once.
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
    // Formatted reading stops in front of the separator; left there, it would be the first
    // character the next section peeks at.
    in.ignore(1);
    return version;
}

std::vector<TilePlacement> readTileLayer(std::istream& in, std::size_t imageCount) {
    std::vector<TilePlacement> tiles;
    while (!atSectionEnd(in)) {
        TilePlacement tile{};
        in >> tile.tn;
        in.ignore(1);
        in >> tile.dx;
        in.ignore(1);
        in >> tile.dy;
        if (in.fail()) {
            break;
        }
        in.ignore(1);
        if (tile.tn >= 0 && static_cast<std::size_t>(tile.tn) < imageCount) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

std::vector<ItemPlacement> readItemPlacements(std::istream& in) {
    std::vector<ItemPlacement> items;
    while (!atSectionEnd(in)) {
        ItemPlacement item{};
        in >> item.shallowItemRef >> item.x >> item.y;
        if (in.fail()) {
            break;
        }
        in.ignore(1);
        items.push_back(item);
    }
    return items;
}

std::vector<SpawnRecord> readSpawnRecords(std::istream& in) {
    std::vector<SpawnRecord> points;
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
        points.push_back(point);
    }
    return points;
}
