/*
 * Sorts box indices into square cells so that a region query looks only at nearby boxes. `build`
 * measures the boxes' extent, counts them per cell and packs their indices into one array; `query`
 * reads the cells under a region and adds the boxes kept in `everywhere_`. Only indices are
 * stored, so `build` must run again after boxes move or are reordered. Queries write the shared
 * stamps in `seen_`, so one grid cannot serve two threads at once.
 */
#include "Physics/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace _PHYSICS {

namespace {
// Regions beyond this are not looked up: far outside any level, and their cells overflow.
constexpr float kLimit = 1 << 24;
// Pixels added around a region, so that no rounding at a cell's edge can drop a box.
constexpr float kSlack = 2.0f;
} // namespace

// A region off the grid gives first > last, so the caller's loops run zero times. With origin
// -128, region 0..100 and 3 cells, (0 - 2 + 128) / 128 floors to 0 and (100 + 2 + 128) / 128 to 1.
bool BoxGrid::cellRange(float low, float high, float origin, int cells, int& first,
                        int& last) const {
    // Written as a negated test so that a NaN, which fails each comparison, is refused too.
    if (!(low >= -kLimit && high <= kLimit && low <= high)) {
        return false;
    }
    const float a = std::floor((low - kSlack - origin) / kCellSize);
    const float b = std::floor((high + kSlack - origin) / kCellSize);
    first = static_cast<int>(std::max(a, 0.0f));
    last = static_cast<int>(std::min(b, static_cast<float>(cells - 1)));
    return true;
}

void BoxGrid::build(const std::vector<BoundingBox>& boxes) {
    *this = BoxGrid();
    built_ = true;
    boxCount_ = boxes.size();
    seen_.assign(boxes.size(), 0);
    // With no boxes the column and row counts stay 0, so `query` gets a last cell of -1 and
    // succeeds with an empty list.
    if (boxes.empty()) {
        return;
    }
    float minX = kLimit, minY = kLimit, maxX = -kLimit, maxY = -kLimit;
    std::vector<bool> placeable(boxes.size(), false);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const BoundingBox& box = boxes[i];
        const float l = std::min(box.left(), box.right()), r = std::max(box.left(), box.right());
        const float t = std::min(box.top(), box.bottom()), b = std::max(box.top(), box.bottom());
        if (l >= -kLimit && r <= kLimit && t >= -kLimit && b <= kLimit) {
            placeable[i] = true;
            minX = std::min(minX, l);
            minY = std::min(minY, t);
            maxX = std::max(maxX, r);
            maxY = std::max(maxY, b);
        }
    }
    if (minX > maxX) {
        minX = maxX = minY = maxY = 0.0f;
    }
    // One spare cell in front, and the + 2 below, keep the slack inside the grid: boxes spanning
    // 0..300 give origin -128 and int(428 / 128) + 2 = 5 columns.
    originX_ = std::floor(minX) - kCellSize;
    originY_ = std::floor(minY) - kCellSize;
    columns_ = static_cast<int>((maxX - originX_) / kCellSize) + 2;
    rows_ = static_cast<int>((maxY - originY_) / kCellSize) + 2;

    // Two passes: count the boxes of each cell, then fill them in, in index order.
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    struct Span {
        int c0, c1, r0, r1;
    };
    // Boxes sent to `everywhere_` keep this empty span, so the filling pass skips them.
    std::vector<Span> spans(boxes.size(), Span{0, -1, 0, -1});
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const BoundingBox& box = boxes[i];
        Span s{0, -1, 0, -1};
        if (!placeable[i] ||
            !cellRange(std::min(box.left(), box.right()), std::max(box.left(), box.right()),
                       originX_, columns_, s.c0, s.c1) ||
            !cellRange(std::min(box.top(), box.bottom()), std::max(box.top(), box.bottom()),
                       originY_, rows_, s.r0, s.r1) ||
            static_cast<std::size_t>(s.c1 - s.c0 + 1) * static_cast<std::size_t>(s.r1 - s.r0 + 1) >
                kMaxCellsPerBox) {
            everywhere_.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        spans[i] = s;
        for (int r = s.r0; r <= s.r1; ++r) {
            for (int c = s.c0; c <= s.c1; ++c) {
                ++counts[static_cast<std::size_t>(r) * columns_ + c];
            }
        }
    }
    // Running sums: counts 2, 0, 3 and the extra 0 become starts 0, 2, 2, 5, so cell k owns the
    // entries from start k up to start k + 1.
    cellStart_.assign(counts.size(), 0);
    for (std::size_t k = 1; k < counts.size(); ++k) {
        cellStart_[k] = cellStart_[k - 1] + counts[k - 1];
    }
    cellBoxes_.assign(cellStart_.back(), 0);
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Span& s = spans[i];
        for (int r = s.r0; r <= s.r1; ++r) {
            for (int c = s.c0; c <= s.c1; ++c) {
                cellBoxes_[fill[static_cast<std::size_t>(r) * columns_ + c]++] =
                    static_cast<std::uint32_t>(i);
            }
        }
    }
}

bool BoxGrid::query(float left, float top, float right, float bottom, std::size_t from,
                    std::size_t end, std::vector<std::size_t>& out) const {
    out.clear();
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!built_ || !cellRange(left, right, originX_, columns_, c0, c1) ||
        !cellRange(top, bottom, originY_, rows_, r0, r1)) {
        return false;
    }
    // After a wrap-around old stamps could equal a new query number, so they are wiped; 0 stays
    // reserved for never taken.
    if (++queryCount_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        queryCount_ = 1;
    }
    end = std::min(end, boxCount_);
    const auto take = [&](std::uint32_t i) {
        if (i >= from && i < end && seen_[i] != queryCount_) {
            seen_[i] = queryCount_;
            out.push_back(i);
        }
    };
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
            for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                take(cellBoxes_[k]);
            }
        }
    }
    for (std::uint32_t i : everywhere_) {
        take(i);
    }
    // Cells are visited row by row and `everywhere_` comes last, so the indices can arrive out of
    // order.
    std::sort(out.begin(), out.end());
    return true;
}

} // namespace _PHYSICS
