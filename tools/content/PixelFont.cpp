/*
 * Draws text from a built-in table of seven-row glyphs and measures it with the same advances, so
 * layout and drawing agree. drawText() paints in layers, shadow first, then outline, then face,
 * and each layer covers part of the one before. Outline and face go through drawGlyphs() directly,
 * while the shadow is first worked out on a scratch canvas. Characters pass through find(), which
 * maps lower case to the capitals.
 */
#include "PixelFont.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

namespace content {

namespace {

// Rows of '#' and '.', up to 7 columns: M, N, W, V, K and the round letters are wider than the
// rest so that their middles and diagonals show at 1x.
using Glyph = std::array<const char*, 7>;
// Bounds rowLength(), and through it both measuring and drawing: columns beyond this in a wider
// glyph would be ignored until it is raised.
constexpr int MAX_GLYPH_WIDTH = 7;

// Rows differ in length from glyph to glyph, so the scan ends at the terminator and callers never
// index past a short row.
int rowLength(const char* row) {
    int n = 0;
    while (n < MAX_GLYPH_WIDTH && row[n] != '\0') {
        ++n;
    }
    return n;
}

// Built once, on first use. Letters must be keyed by their capital because find() converts before
// searching. Each entry needs all seven rows: std::array fills missing ones with null pointers,
// which rowLength() would dereference.
const std::map<char, Glyph>& glyphs() {
    static const std::map<char, Glyph> table = {
        {'A', {"..#..", ".###.", "##.##", "##.##", "#####", "##.##", "##.##"}},
        {'B', {"####.", "##.##", "##.##", "####.", "##.##", "##.##", "####."}},
        {'C', {".####", "##...", "##...", "##...", "##...", "##...", ".####"}},
        {'D', {"###..", "##.#.", "##.##", "##.##", "##.##", "##.#.", "###.."}},
        {'E', {"#####", "##...", "##...", "####.", "##...", "##...", "#####"}},
        {'F', {"#####", "##...", "##...", "####.", "##...", "##...", "##..."}},
        {'G', {".####", "##...", "##...", "##.##", "##.##", "##.##", ".####"}},
        {'H', {"##.##", "##.##", "##.##", "#####", "##.##", "##.##", "##.##"}},
        {'I', {"####", ".##.", ".##.", ".##.", ".##.", ".##.", "####"}},
        {'J', {"..###", "...##", "...##", "...##", "##.##", "##.##", ".###."}},
        {'K', {"##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##"}},
        {'L', {"##...", "##...", "##...", "##...", "##...", "##...", "#####"}},
        {'M', {"##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##"}},
        {'N', {"##..##", "###.##", "######", "##.###", "##..##", "##..##", "##..##"}},
        {'O', {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
        {'P', {"####.", "##.##", "##.##", "####.", "##...", "##...", "##..."}},
        {'Q', {".####.", "##..##", "##..##", "##..##", "##.###", ".####.", "....##"}},
        {'R', {"####.", "##.##", "##.##", "####.", "###..", "##.#.", "##.##"}},
        {'S', {".####", "##...", "##...", ".###.", "...##", "...##", "####."}},
        {'T', {"######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."}},
        {'U', {"##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
        {'V', {"##...##", "##...##", "##...##", ".##.##.", ".##.##.", "..###..", "...#..."}},
        {'W', {"##...##", "##...##", "##...##", "##.#.##", "#######", "###.###", "##...##"}},
        {'X', {"##..##", "##..##", ".####.", "..##..", ".####.", "##..##", "##..##"}},
        {'Y', {"##..##", "##..##", ".####.", "..##..", "..##..", "..##..", "..##.."}},
        {'Z', {"#####", "...##", "..##.", ".##..", "##...", "##...", "#####"}},
        {'0', {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."}},
        {'1', {".##.", "###.", ".##.", ".##.", ".##.", ".##.", "####"}},
        {'2', {".###.", "##.##", "...##", "..##.", ".##..", "##...", "#####"}},
        {'3', {"####.", "...##", "...##", ".###.", "...##", "...##", "####."}},
        {'4', {"...##", "..###", ".#.##", "#..##", "#####", "...##", "...##"}},
        {'5', {"#####", "##...", "####.", "...##", "...##", "##.##", ".###."}},
        {'6', {".###.", "##...", "####.", "##.##", "##.##", "##.##", ".###."}},
        {'7', {"#####", "...##", "...##", "..##.", "..##.", ".##..", ".##.."}},
        {'8', {".###.", "##.##", "##.##", ".###.", "##.##", "##.##", ".###."}},
        {'9', {".###.", "##.##", "##.##", "##.##", ".####", "...##", ".###."}},
        {'.', {"..", "..", "..", "..", "..", "##", "##"}},
        {',', {"...", "...", "...", "...", ".##", ".##", "##."}},
        {':', {"..", "##", "##", "..", "##", "##", ".."}},
        {'-', {"....", "....", "....", "####", "....", "....", "...."}},
        {'+', {"......", "..##..", "..##..", "######", "..##..", "..##..", "......"}},
        {'!', {"##", "##", "##", "##", "##", "..", "##"}},
        {'?', {".###.", "##.##", "...##", "..##.", ".##..", ".....", ".##.."}},
        {'\'', {"##", "##", ".#", "..", "..", "..", ".."}},
        {'(', {".##", "##.", "##.", "##.", "##.", "##.", ".##"}},
        {')', {"##.", ".##", ".##", ".##", ".##", ".##", "##."}},
        {'/', {"...##", "...##", "..##.", ".##..", "##...", "##...", "##..."}},
        {'&', {".##..", "##.#.", "##.#.", ".##..", "##.##", "##.#.", ".##.#"}},
        {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    };
    return table;
}

// Glyphs are drawn proportionally: trailing empty columns are dropped.
int glyphWidth(const Glyph& glyph) {
    // Takes the rightmost '#' of any row, so the widest row sets the width. Leading empty columns
    // still count: the comma has strokes from column 0 to column 2 and is 3 wide.
    int width = 0;
    for (const char* row : glyph) {
        for (int x = 0; x < rowLength(row); ++x) {
            if (row[x] == '#') {
                width = std::max(width, x + 1);
            }
        }
    }
    return width;
}

const Glyph* find(char c) {
    const auto& table = glyphs();
    // toupper() is defined only for unsigned char values and EOF, so a negative char has to be
    // converted first.
    const auto found = table.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return found == table.end() ? nullptr : &found->second;
}

// The step to the next character in unscaled pixels, with one empty column after a glyph: 'A' is 5
// wide and advances 6, '.' is 2 wide and advances 3. A space or any other character missing from
// the table advances 4.
int advance(char c) {
    const Glyph* glyph = find(c);
    return glyph == nullptr ? 4 : glyphWidth(*glyph) + 1;
}

void drawGlyphs(Canvas& canvas, int x, int y, const std::string& text, int scale, Argb fill,
                Argb shade, int offset) {
    int penX = x;
    for (char c : text) {
        const Glyph* glyph = find(c);
        if (glyph != nullptr) {
            for (int gy = 0; gy < 7; ++gy) {
                const char* row = (*glyph)[static_cast<std::size_t>(gy)];
                for (int gx = 0; gx < rowLength(row); ++gx) {
                    if (row[gx] != '#') {
                        continue;
                    }
                    // Rows 4 to 6 take the shade when there is one, leaving the top four rows in
                    // the fill colour.
                    const Argb colour = (shade != 0 && gy >= 4) ? shade : fill;
                    // Smears each cell sideways and up and down, but not diagonally, so an outline
                    // gets stepped corners. With offset 0 the loop runs once and both calls fill
                    // the same cell, which gives the plain glyph.
                    for (int o = -offset; o <= offset; ++o) {
                        canvas.fillRect(penX + gx * scale + o, y + gy * scale, scale, scale,
                                        colour);
                        canvas.fillRect(penX + gx * scale, y + gy * scale + o, scale, scale,
                                        colour);
                    }
                }
            }
        }
        penX += advance(c) * scale;
    }
}

} // namespace

int textWidth(const std::string& text, int scale) {
    int width = 0;
    for (char c : text) {
        width += advance(c) * scale;
    }
    // The last character's gap is taken off again: "AB" at scale 2 is 12 + 12 - 2 = 22. Empty text
    // gives 0 instead of a negative width. Outline and shadow are not included, so callers must
    // leave room for them.
    return width > 0 ? width - scale : 0;
}

void drawText(Canvas& canvas, int x, int y, const std::string& text, const TextStyle& style) {
    const int s = style.scale;
    if (style.shadow != 0) {
        // The shadow falls only outside the letters: their shape with every counter (the holes of
        // A, O, R ...) filled is drawn first on a scratch canvas, shifted, and the shadow kept where
        // that filled shape is not, so no shadow shows through inside a letter.
        const int pad = 2 * s + 2;
        // The padding holds the outline (s) and the shadow's shift (another s) with 2 pixels to
        // spare on each side. The border of the scratch canvas therefore stays free of letters,
        // which the flood below needs in order to start there and run all the way round the text.
        const int w = textWidth(text, s) + 2 * pad, h = textHeight(s) + 2 * pad;
        Canvas shape(w, h);
        // The colour does not matter here, only that it is opaque. The outline is included when
        // the style has one, so that the shadow starts beyond the outline's edge and is not hidden
        // under it.
        drawGlyphs(shape, pad, pad, text, s, 0xFFFFFFFFu, 0, style.outline != 0 ? s : 0);
        // Flood the outside from the border; whatever it cannot reach is letter or counter.
        std::vector<char> outside(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        // An explicit stack keeps the flood from recursing once per pixel on large text.
        std::vector<std::pair<int, int>> stack;
        // Marks a pixel as it is pushed, so none is pushed twice and the flood ends. It spreads in
        // four directions only, so a gap that is open just at a diagonal does not let it into a
        // counter.
        auto visit = [&](int px, int py) {
            if (px < 0 || py < 0 || px >= w || py >= h) {
                return;
            }
            const std::size_t i = static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(px);
            if (outside[i] != 0 || shape.opaque(px, py)) {
                return;
            }
            outside[i] = 1;
            stack.emplace_back(px, py);
        };
        for (int i = 0; i < w; ++i) {
            visit(i, 0);
            visit(i, h - 1);
        }
        for (int j = 0; j < h; ++j) {
            visit(0, j);
            visit(w - 1, j);
        }
        while (!stack.empty()) {
            const auto [px, py] = stack.back();
            stack.pop_back();
            visit(px + 1, py);
            visit(px - 1, py);
            visit(px, py + 1);
            visit(px, py - 1);
        }
        // Answers false off the scratch canvas. The test below needs this, because px - s and py -
        // s are negative in the first s columns and rows.
        auto solid = [&](int px, int py) {
            return px >= 0 && py >= 0 && px < w && py < h &&
                   outside[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
                           static_cast<std::size_t>(px)] == 0;
        };
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                if (solid(px - s, py - s) && !solid(px, py)) {
                    // Subtracting the padding turns scratch coordinates back into the caller's,
                    // where (pad, pad) is the text's top-left corner.
                    canvas.set(x - pad + px, y - pad + py, style.shadow);
                }
            }
        }
    }
    if (style.outline != 0) {
        // Paints the whole thickened letter in one colour with no shade. The face drawn next
        // covers its middle and leaves the rim, so this must come before it.
        drawGlyphs(canvas, x, y, text, s, style.outline, 0, s);
    }
    drawGlyphs(canvas, x, y, text, s, style.fill, style.shade, 0);
}

void drawTextCentred(Canvas& canvas, int cx, int y, const std::string& text,
                     const TextStyle& style) {
    // The half width is rounded down. A 5-wide text centred on 10 covers columns 8 to 12, while a
    // 6-wide one covers 7 to 12, with its extra column on the left.
    drawText(canvas, cx - textWidth(text, style.scale) / 2, y, text, style);
}

} // namespace content
