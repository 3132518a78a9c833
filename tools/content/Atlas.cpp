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
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    for (std::size_t i : order) {
        const Canvas& picture = pictures_[i];
        const int cellW = picture.width() + 2;
        const int cellH = picture.height() + 2;
        if (shelfX + cellW > sheet_.width()) {
            shelfX = 0;
            shelfY += shelfHeight;
            shelfHeight = 0;
        }
        if (cellW > sheet_.width() || shelfY + cellH > sheet_.height()) {
            throw std::runtime_error(name_ + ": the sheet is full (a " +
                                     std::to_string(picture.width()) + " x " +
                                     std::to_string(picture.height()) + " picture does not fit)");
        }
        rects_[i] = Rect{shelfX + 1, shelfY + 1, picture.width(), picture.height()};
        sheet_.copyRect(picture, 0, 0, picture.width(), picture.height(), shelfX + 1, shelfY + 1);
        shelfX += cellW;
        shelfHeight = std::max(shelfHeight, cellH);
    }
}

} // namespace content
