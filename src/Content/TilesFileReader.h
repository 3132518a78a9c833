#pragma once

#include <istream>
#include <string>
#include <vector>

// One source rectangle of a tile sheet, as listed in a .tiles file.
struct TileRect {
    int left;
    int top;
    int right;
    int bottom;

    bool operator==(const TileRect&) const = default;
};

// Reads records "x y width height" (each followed by one separator character) until the end of
// the data or the first record that cannot be read whole. A final line break adds nothing.
std::vector<TileRect> readTilesFile(std::istream& in);

// A missing or unreadable file gives an empty list.
std::vector<TileRect> readTilesFile(const std::string& fileName);
