#pragma once

#include <vector>

#include "Atlas.h"
#include "Palette.h"
#include "Raster.h"

namespace content {

// The HUD sheet (715 x 715) and its eight rectangles in HUD.tiles order: 0 spare, 1 bar frame,
// 2 spare, 3 cursor, 4 player fill, 5 and 6 spare, 7 boss fill. The fills start at x 0 and are
// 162 pixels wide, as the game sets their right edges to 162 x the health fraction.
struct HudSheet {
    Canvas sheet;
    std::vector<Rect> rects;
};
HudSheet drawHud(const Palette& actors);

Canvas drawLogo(const Palette& actors);
Canvas drawMenu(const Palette& actors, const Palette& level1);
Canvas drawCredits(const Palette& actors, const Palette& level1);
Canvas drawGameOver(const Palette& actors);
Canvas drawIcon(const Palette& actors);

} // namespace content
