#pragma once

#include <istream>
#include <string>
#include <vector>

// One item type of a level's .items file: the picture's place and size on the level tile sheet,
// and the type code that selects the pickup class and becomes the item box's collision type.
struct ItemTypeRecord {
    int x;
    int y;
    int width;
    int height;
    unsigned collisionType;

    bool operator==(const ItemTypeRecord&) const = default;
};

// Reads records until a peeked "_", the end of the data or the first record that cannot be read
// whole. Records with codes that name no pickup are kept: their index still counts.
std::vector<ItemTypeRecord> readItemTypes(std::istream& in);

// A missing or unreadable file gives an empty list.
std::vector<ItemTypeRecord> readItemTypes(const std::string& fileName);
