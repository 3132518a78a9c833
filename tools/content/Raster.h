#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

using Argb = std::uint32_t;

constexpr Argb argb(int r, int g, int b, int a = 255) {
    return (static_cast<Argb>(a & 255) << 24) | (static_cast<Argb>(r & 255) << 16) |
           (static_cast<Argb>(g & 255) << 8) | static_cast<Argb>(b & 255);
}
constexpr int alphaOf(Argb c) {
    return static_cast<int>(c >> 24);
}
constexpr int redOf(Argb c) {
    return static_cast<int>((c >> 16) & 255);
}
constexpr int greenOf(Argb c) {
    return static_cast<int>((c >> 8) & 255);
}
constexpr int blueOf(Argb c) {
    return static_cast<int>(c & 255);
}

// Linear mix of two colours, t in 0..256 (0 gives a, 256 gives b).
Argb mix(Argb a, Argb b, int t);

// A deterministic hash of integer coordinates and a seed: the only source of variety.
std::uint32_t hash3(int x, int y, int seed);

// The 4 x 4 ordered-dither threshold at a pixel, 0..15.
int bayer4(int x, int y);

// A picture of straight-alpha ARGB pixels. Writes outside it are dropped.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Argb fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Argb>& pixels() const { return pixels_; }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Argb get(int x, int y) const { return inside(x, y) ? pixels_[index(x, y)] : 0; }
    void set(int x, int y, Argb c) {
        if (inside(x, y)) {
            pixels_[index(x, y)] = c;
        }
    }
    bool opaque(int x, int y) const { return alphaOf(get(x, y)) != 0; }
    // The darkest opaque one of the four pixels beside (x, y), or 0: what an outline follows.
    Argb darkestNeighbour(int x, int y) const;

    void fillRect(int x, int y, int w, int h, Argb c);
    void fillEllipse(int cx, int cy, int rx, int ry, Argb c);
    // A filled convex or concave polygon (even-odd rule), integer vertices.
    void fillPolygon(const std::vector<int>& xy, Argb c);
    void line(int x0, int y0, int x1, int y1, Argb c);
    // A line drawn as a chain of discs of the given radius: limbs, branches, cables.
    void thickLine(int x0, int y0, int x1, int y1, int radius, Argb c);
    // Vertical gradient over a rectangle with ordered dithering between the listed colours.
    void ditherGradient(int x, int y, int w, int h, const std::vector<Argb>& stops);

    // Copies the source onto this canvas at (dx, dy): opaque source pixels replace, transparent
    // ones leave the destination (no partial alpha is drawn anywhere in the pack).
    void blit(const Canvas& src, int dx, int dy);
    // The same, mirrored left-right.
    void blitMirrored(const Canvas& src, int dx, int dy);
    // Copies a rectangle of the source as it is, alpha included.
    void copyRect(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);

    // Every transparent pixel that touches an opaque one (4-neighbourhood) becomes `c`.
    void outline(Argb c);
    // Opaque pixels whose upper-left neighbour is transparent become lighter, lower-right ones
    // darker: the common light from the upper left.
    void rimLight(Argb light, int lightAmount, Argb shade, int shadeAmount);

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Argb> pixels_;
};

} // namespace content
