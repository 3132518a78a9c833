#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Physics/BoundingBox.h"

namespace _PHYSICS {

// A fixed grid over the level's boxes: which boxes may overlap a region, found without walking
// every box of the collision window. The level-3 tower stacks many boxes on the same few columns,
// where the window (which follows the camera across only) holds them all.
class BoxGrid {
public:
    static constexpr float kCellSize = 128.0f;
    // A box over more cells than this is a candidate for every region instead.
    static constexpr std::size_t kMaxCellsPerBox = 64;

    void build(const std::vector<BoundingBox>& boxes);
    bool built() const { return built_; }
    std::size_t boxCount() const { return boxCount_; }

    // The boxes from..end (exclusive) that may overlap [left, right] x [top, bottom], ascending.
    // Every box that overlaps it is among them; others may be too. False when the region cannot
    // be looked up (not a number, beyond any level): the caller then walks the range itself.
    bool query(float left, float top, float right, float bottom, std::size_t from,
               std::size_t end, std::vector<std::size_t>& out) const;

private:
    bool cellRange(float low, float high, float origin, int cells, int& first, int& last) const;

    bool built_ = false;
    std::size_t boxCount_ = 0;
    float originX_ = 0.0f, originY_ = 0.0f;
    int columns_ = 0, rows_ = 0;
    // Box indices per cell, ascending, cell by cell (row-major) through cellStart_.
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellBoxes_;
    std::vector<std::uint32_t> everywhere_;
    // Per box, the query that last took it, so that a box over several cells is taken once.
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t queryCount_ = 0;
};

} // namespace _PHYSICS
