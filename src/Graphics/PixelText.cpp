/*
 * Measures and draws text from a picture of a 16 x 16 character grid. load reads the metrics
 * first, because the cell size gives the picture size to ask for. width and draw both walk the
 * text through forEachCode, so they agree on the code each character becomes. Without a sheet draw
 * does nothing, while width still answers from the advances.
 */
#include "Graphics/PixelText.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "Platform/Renderer.h"
#include "Platform/Texture.h"

namespace _GRAPHICS {

namespace {
constexpr int kGrid = 16;
constexpr int kMaxCell = 64;
constexpr int kSpaceAdvance = 4;
} // namespace

PixelText::PixelText() {
    advance_.fill(kSpaceAdvance);
}

PixelText::~PixelText() = default;

// A metrics file that does not read as a cell size and advances leaves the face unused: the text
// falls back to the font file.
bool PixelText::readMetrics(std::istream& in) {
    int width = 0, height = 0;
    if (!(in >> width >> height) || width <= 0 || height <= 0 || width > kMaxCell ||
        height > kMaxCell) {
        return false;
    }
    // Codes the file does not list keep this advance, and nothing from an earlier metrics file
    // survives.
    advance_.fill(kSpaceAdvance);
    int code = 0, advance = 0;
    while (in >> code >> advance) {
        if (code >= 0 && code < 256 && advance >= 0 && advance <= width) {
            advance_[static_cast<std::size_t>(code)] = advance;
        }
    }
    cellWidth_ = width;
    cellHeight_ = height;
    return true;
}

bool PixelText::load(Platform::Renderer& device, const std::string& picture,
                     const std::string& metrics) {
    // Dropped first, so that a failed reload leaves ok() false rather than pairing an old sheet
    // with new metrics.
    sheet_.reset();
    std::ifstream in(metrics);
    if (!readMetrics(in)) {
        std::fprintf(stderr,
                     "Skarnveil: cannot read the pixel font's %s; text is drawn with the "
                     "font file\n",
                     metrics.c_str());
        return false;
    }
    sheet_ = device.loadTexture(picture, cellWidth_ * kGrid, cellHeight_ * kGrid);
    if (!sheet_) {
        std::fprintf(stderr,
                     "Skarnveil: cannot load the pixel font's picture %s; text is drawn "
                     "with the font file\n",
                     picture.c_str());
    }
    return ok();
}

template <typename F> void PixelText::forEachCode(const std::string& text, F f) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // The lead byte's low two bits become the top two of the code: C2 B7 gives 0x80 | 0x37
            // = 0xB7, and C3 A9 gives 0xC0 | 0x29 = 0xE9.
            c = static_cast<unsigned char>(((c & 0x03) << 6) | (next & 0x3F));
            ++i;
        } else if (c < 0x80) {
            c = static_cast<unsigned char>(std::toupper(c));
        }
        f(c);
    }
}

int PixelText::width(const std::string& text, int scale) const {
    int total = 0;
    forEachCode(text, [&](unsigned char c) { total += advance_[c]; });
    // One column after the last character is left out: advances 6 and 6 at scale 2 give (12 - 1) *
    // 2 = 22.
    return total > 0 ? (total - 1) * scale : 0;
}

void PixelText::draw(Platform::Renderer& device, int x, int y, const std::string& text,
                     std::uint32_t argb, int scale) const {
    if (!sheet_) {
        return;
    }
    const auto s = static_cast<float>(scale);
    float pen = static_cast<float>(x);
    forEachCode(text, [&](unsigned char c) {
        const int left = (c % kGrid) * cellWidth_, top = (c / kGrid) * cellHeight_;
        const Platform::Rect source{left, top, left + cellWidth_, top + cellHeight_};
        // Row-major with the translation in the fourth row, so the cell is scaled first and then
        // moved to the pen.
        const float matrix[16] = {s,    0.0f, 0.0f, 0.0f, 0.0f, s,   0.0f,
                                  0.0f, 0.0f, 0.0f, 1.0f, 0.0f, pen, static_cast<float>(y),
                                  0.0f, 1.0f};
        device.drawQuad(*sheet_, source, 0.0f, 0.0f, matrix, argb);
        pen += static_cast<float>(advance_[c] * scale);
    });
}

} // namespace _GRAPHICS
