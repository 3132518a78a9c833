#pragma once

#include <cstddef>
#include <istream>
#include <vector>

// One collision box as level and sprite files write it: top-left (x, y) or offset, size,
// collision type id.
struct ShapeRecord {
    int x;
    int y;
    int width;
    int height;
    unsigned id;

    bool operator==(const ShapeRecord&) const = default;
};

// Shape records up to the first character other than "B" (box) and "C" (circle), which is
// consumed with the character after it, or the end of the data. Circles are read past and
// dropped: neither the level geometry nor the actors have any.
// At most maxBoxes are kept; any further boxes are read past and dropped, and *overLimit (when
// given) is set.
std::vector<ShapeRecord> readShapeRecords(std::istream& in, std::size_t maxBoxes,
                                          bool* overLimit = nullptr);
// The collision geometry of a level: at most ContentLimits::kBoxesPerLevel boxes (told when
// there are more).
std::vector<ShapeRecord> readShapeRecords(std::istream& in);
