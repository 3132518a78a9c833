/*
 * Collects pictures and then places them on one sheet of fixed size, recording where each one
 * landed. add() appends a picture and an empty rectangle at the same index, and that index is the
 * id handed back. pack() visits the pictures through a separate sorted list of indices, so sorting
 * never changes an id. It starts from a flat outline, finds a spot for one picture at a time,
 * copies its pixels and raises the outline there before it looks at the next.
 */
#include "Atlas.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace content {

Atlas::Atlas(std::string name, int width, int height)
    : name_(std::move(name)), sheet_(width, height, 0) {}

int Atlas::add(Canvas picture) {
    pictures_.push_back(std::move(picture));
    rects_.push_back(Rect{});
    return static_cast<int>(pictures_.size()) - 1;
}

void Atlas::pack() {
    std::vector<std::size_t> order(pictures_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return pictures_[a].height() > pictures_[b].height();
    });
    // Skyline packing: each picture goes where its top edge ends up lowest (then leftmost) on
    // the outline of what is placed so far, so short pictures fill the space beside tall ones.
    struct Segment {
        int x, y, w;
    };
    std::vector<Segment> skyline{{0, 0, sheet_.width()}};
    for (std::size_t i : order) {
        const Canvas& picture = pictures_[i];
        // The cell has one spare pixel on each side of the picture: a 30 x 14 picture takes a 32 x
        // 16 cell and is drawn at (bestX + 1, bestY + 1).
        const int cellW = picture.width() + 2;
        const int cellH = picture.height() + 2;
        int bestY = -1, bestX = 0;
        for (std::size_t s = 0; s < skyline.size(); ++s) {
            const int x = skyline[s].x;
            // Segments run from left to right, so once one start leaves too little width, the
            // later ones do too.
            if (x + cellW > sheet_.width()) {
                break;
            }
            int y = 0;
            // The cell rests on the highest segment it spans. With 34 pixels of outline at height
            // 34 and the rest at 0, a cell 40 wide rests at 34 from x = 0 but at 0 from x = 34.
            for (std::size_t k = s; k < skyline.size() && skyline[k].x < x + cellW; ++k) {
                y = std::max(y, skyline[k].y);
            }
            if (bestY < 0 || y < bestY) {
                bestY = y;
                bestX = x;
            }
        }
        if (bestY < 0 || bestY + cellH > sheet_.height()) {
            throw std::runtime_error(name_ + ": the sheet is full (a " +
                                     std::to_string(picture.width()) + " x " +
                                     std::to_string(picture.height()) + " picture does not fit)");
        }
        rects_[i] = Rect{bestX + 1, bestY + 1, picture.width(), picture.height()};
        sheet_.copyRect(picture, 0, 0, picture.width(), picture.height(), bestX + 1, bestY + 1);
        // Raise the skyline over [bestX, bestX + cellW).
        std::vector<Segment> next;
        const int end = bestX + cellW;
        for (const Segment& seg : skyline) {
            const int segEnd = seg.x + seg.w;
            if (segEnd <= bestX || seg.x >= end) {
                next.push_back(seg);
                continue;
            }
            if (seg.x < bestX) {
                next.push_back({seg.x, seg.y, bestX - seg.x});
            }
            // Several old segments may lie under the cell, but its raised segment goes in once, at
            // the first of them. After that the last entry ends beyond bestX and this test fails.
            if (next.empty() || next.back().x + next.back().w <= bestX) {
                next.push_back({bestX, bestY + cellH, cellW});
            }
            if (segEnd > end) {
                next.push_back({end, seg.y, segEnd - end});
            }
        }
        // Merge neighbours of equal height.
        skyline.clear();
        for (const Segment& seg : next) {
            if (!skyline.empty() && skyline.back().y == seg.y &&
                skyline.back().x + skyline.back().w == seg.x) {
                skyline.back().w += seg.w;
            } else {
                skyline.push_back(seg);
            }
        }
    }
}

} // namespace content
