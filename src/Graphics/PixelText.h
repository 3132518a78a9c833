#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace Platform {
class Renderer;
class Texture;
} // namespace Platform

namespace _GRAPHICS {

// The game's pixel face from the content pack: "font.png", every character in a cell of a
// 16 x 16 grid (byte c at column c % 16, row c / 16), white so that it can be drawn in any
// colour, and "font.txt", the cell size and each character's advance. Text is drawn at whole
// multiples of the face; lower-case letters are drawn as capitals, and a two-byte UTF-8
// character of Latin-1 (the middle dot) as its byte.
class PixelText {
public:
    static constexpr int kGlyphHeight = 7;

    PixelText();
    ~PixelText();
    PixelText(const PixelText&) = delete;
    PixelText& operator=(const PixelText&) = delete;

    // False (and nothing drawn) when either file is missing or unreadable.
    bool load(Platform::Renderer& device, const std::string& picture, const std::string& metrics);
    bool ok() const { return sheet_ != nullptr; }
    // The metrics alone: the cell size, then "CODE ADVANCE" records (a bad record is skipped, the
    // reading stops at the first that is not two numbers). False when the cell size is not one.
    bool readMetrics(std::istream& in);

    int width(const std::string& text, int scale) const;
    int height(int scale) const { return kGlyphHeight * scale; }
    // The text's top-left corner at (x, y), in an ARGB colour.
    void draw(Platform::Renderer& device, int x, int y, const std::string& text, std::uint32_t argb,
              int scale) const;

private:
    template <typename F> void forEachCode(const std::string& text, F f) const;

    std::unique_ptr<Platform::Texture> sheet_;
    int cellWidth_ = 8;
    int cellHeight_ = 8;
    std::array<int, 256> advance_{};
};

} // namespace _GRAPHICS
