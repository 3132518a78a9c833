#include "FontSheet.h"

#include "PixelFont.h"

namespace content {

namespace {

constexpr int kCell = 8;
constexpr int kColumns = 16;
// The middle dot (Latin-1 0xB7) the pause line puts between its two hints; the face has none.
constexpr int kMiddleDot = 0xB7;

} // namespace

FontSheet drawFontSheet() {
    FontSheet font{Canvas(kCell * kColumns, kCell * kColumns, 0), ""};
    font.metrics = std::to_string(kCell) + " " + std::to_string(kCell) + "\n";
    const TextStyle white{1, 0xFFFFFFFF, 0, 0, 0};
    for (int c = 32; c < 127; ++c) {
        const std::string text(1, static_cast<char>(c));
        drawText(font.sheet, (c % kColumns) * kCell, (c / kColumns) * kCell, text, white);
        // The pen's step: the glyph's width and one column of space (a space is 4 wide).
        const int advance = textWidth(text + text, 1) - textWidth(text, 1);
        font.metrics += std::to_string(c) + " " + std::to_string(advance) + "\n";
    }
    const int x = (kMiddleDot % kColumns) * kCell, y = (kMiddleDot / kColumns) * kCell;
    font.sheet.fillRect(x + 1, y + 3, 2, 2, 0xFFFFFFFF);
    font.metrics += std::to_string(kMiddleDot) + " 4\n";
    return font;
}

} // namespace content
