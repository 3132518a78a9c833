#pragma once

#include <string>

#include "Raster.h"

namespace content {

// The game's pixel face as a sheet the game draws its HUD and table text from: every character
// in an 8 x 8 cell of a 16 x 16 grid (the cell of byte c at column c % 16, row c / 16), white on
// clear so that the game tints it, and the text of "font.txt": the cell size, then one line
// "CODE ADVANCE" per drawn character (the pen's step in pixels at 1x).
struct FontSheet {
    Canvas sheet;
    std::string metrics;
};
FontSheet drawFontSheet();

} // namespace content
