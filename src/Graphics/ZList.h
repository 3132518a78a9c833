#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Graphics/Tile.h"

namespace _GRAPHICS {

// One scrolling tile layer. Its tiles are in ascending x (the level file lists them so), which
// lets two windows of positions follow the scroll without looking at every tile: the drawing
// window (the screen widened by the margin on both sides) and the visible window (the screen).
class ZList {
public:
    static constexpr std::int32_t kScreenWidth = 640;

    // Starts both windows at the first tile and scroll at 0, then fits them as for a move of 0.
    void reset(std::int32_t margin);
    // Moves the layer's left edge by dx and walks the windows after it.
    void scroll(std::int32_t dx);

    void clear() { tiles.clear(), first = last = viewFirst = viewLast = 0; }
    bool empty() const { return tiles.empty(); }
    std::size_t size() const { return tiles.size(); }
    Tile& operator[](std::size_t i) { return tiles[i]; }
    const Tile& operator[](std::size_t i) const { return tiles[i]; }

    std::int32_t getScroll() const { return scrollX; }
    std::int32_t windowLeft() const { return scrollX - margin; }
    std::int32_t windowRight() const { return scrollX + margin + kScreenWidth; }
    std::int32_t viewLeft() const { return scrollX; }
    std::int32_t viewRight() const { return scrollX + kScreenWidth; }

    std::vector<Tile> tiles;
    // Positions in tiles: first..last (both included) are drawn; viewFirst..viewLast are seen.
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t viewFirst = 0;
    std::size_t viewLast = 0;
    std::int32_t scrollX = 0;
    std::int32_t margin = 0;

private:
    void fitWindows(std::int32_t d);
    std::int32_t xAt(std::size_t i) const { return tiles[i].getIntX(); }
};

} // namespace _GRAPHICS
