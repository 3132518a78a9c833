#pragma once

#include <string>

#include "Raster.h"

namespace content {

// The game's display face: a bold pixel font 7 rows high (2-pixel
// strokes, 2 to 7 columns a glyph), drawn at whole multiples only.
struct TextStyle {
    int scale = 1;
    Argb fill = 0xFFFFFFFF;
    Argb shade = 0;   // lower rows of each glyph, for a two-tone face; 0 = same as fill
    Argb outline = 0; // a 1-pixel (times scale) outline; 0 = none
    Argb shadow = 0;  // drop shadow one scaled pixel down and right; 0 = none
};

int textWidth(const std::string& text, int scale);
inline int textHeight(int scale) {
    return 7 * scale;
}

// Draws the text with its top-left corner at (x, y). Characters without a glyph are spaces.
void drawText(Canvas& canvas, int x, int y, const std::string& text, const TextStyle& style);
// Centred horizontally on cx.
void drawTextCentred(Canvas& canvas, int cx, int y, const std::string& text,
                     const TextStyle& style);

} // namespace content
