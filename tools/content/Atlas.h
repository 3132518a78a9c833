#pragma once

#include <string>
#include <vector>

#include "Raster.h"

namespace content {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// A texture atlas. Pictures are collected, then packed tallest first onto a skyline (ties in
// the order they were added, so the layout is the same on every build). Every picture keeps a
// transparent gutter of at least one pixel on each side, so scaled drawing never samples a
// neighbour. pack() throws std::runtime_error when the sheet is too small.
class Atlas {
public:
    Atlas(std::string name, int width, int height);

    // Returns the picture's id; its rectangle is known after pack().
    int add(Canvas picture);
    void pack();
    const Rect& rect(int id) const { return rects_.at(static_cast<std::size_t>(id)); }
    const Canvas& sheet() const { return sheet_; }

private:
    std::string name_;
    Canvas sheet_;
    std::vector<Canvas> pictures_;
    std::vector<Rect> rects_;
};

} // namespace content
