/*
 * Draws shapes, dithered gradients, copies and edge effects by writing whole ARGB values into one
 * row-major pixel array, so a later call replaces what an earlier one left and nothing is blended
 * with the picture below. Most shapes write through set(), which drops pixels outside the canvas,
 * while fillRect, outline and rimLight index the array directly and keep their own loops in
 * bounds. The edge effects see the area outside the canvas as transparent, so they belong after
 * the shapes they trace.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace content {

// The weights add up to 256, so a channel stays in 0..255 and argb's masking cannot wrap it.
// Division truncates: 0 and 255 at t = 128 give 127.
Argb mix(Argb a, Argb b, int t) {
    t = std::clamp(t, 0, 256);
    auto ch = [t](int x, int y) { return (x * (256 - t) + y * t) / 256; };
    return argb(ch(redOf(a), redOf(b)), ch(greenOf(a), greenOf(b)), ch(blueOf(a), blueOf(b)),
                ch(alphaOf(a), alphaOf(b)));
}

// The casts make negative coordinates wrap modulo 2^32, which is well defined. The shifts carry
// high bits down into the low ones that a caller taking a remainder would use.
std::uint32_t hash3(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

int bayer4(int x, int y) {
    static const int table[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Masking with 3 also works for negative coordinates (-1 gives 3), so the pattern repeats
    // without a seam at zero.
    return table[y & 3][x & 3];
}

Argb Canvas::darkestNeighbour(int x, int y) const {
    const auto luma = [](Argb v) { return redOf(v) * 3 + greenOf(v) * 6 + blueOf(v); };
    Argb darkest = 0;
    const int nx[4] = {x - 1, x + 1, x, x};
    const int ny[4] = {y, y, y - 1, y + 1};
    for (int k = 0; k < 4; ++k) {
        const Argb n = get(nx[k], ny[k]);
        // Zero can stand for "none yet" because a pixel that passes the alpha test is non-zero. On
        // equal luma the earlier one wins: left, right, above, below.
        if (alphaOf(n) != 0 && (darkest == 0 || luma(n) < luma(darkest))) {
            darkest = n;
        }
    }
    return darkest;
}

Canvas::Canvas(int width, int height, Argb fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Canvas::fillRect(int x, int y, int w, int h, Argb c) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // Clipping first allows direct indexing: x = -3 with w = 5 fills columns 0 and 1. A negative
    // size leaves the loops empty.
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            pixels_[index(xx, yy)] = c;
        }
    }
}

void Canvas::fillEllipse(int cx, int cy, int rx, int ry, Argb c) {
    if (rx <= 0 || ry <= 0) {
        set(cx, cy, c);
        return;
    }
    // The test is the ellipse equation multiplied out, dx²·ry² + dy²·rx² against rx²·ry², in 64
    // bits because it grows with the fourth power of the radius. With both radii 2 the limit is 16
    // + 4 = 20, so offset (1, 2) is filled and (2, 2), at 32, is not.
    const long long rr = static_cast<long long>(rx) * rx * ry * ry;
    // A small allowance keeps little discs round instead of diamond-shaped.
    const long long allowance = static_cast<long long>(rx) * ry;
    for (int dy = -ry; dy <= ry; ++dy) {
        for (int dx = -rx; dx <= rx; ++dx) {
            const long long d = static_cast<long long>(dx) * dx * ry * ry +
                                static_cast<long long>(dy) * dy * rx * rx;
            if (d <= rr + allowance) {
                set(cx + dx, cy + dy, c);
            }
        }
    }
}

void Canvas::fillPolygon(const std::vector<int>& xy, Argb c) {
    const int n = static_cast<int>(xy.size() / 2);
    if (n < 3) {
        return;
    }
    int minY = xy[1], maxY = xy[1];
    for (int i = 0; i < n; ++i) {
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    std::vector<double> crossings;
    for (int y = minY; y <= maxY; ++y) {
        // Rows are sampled at their middle, so a scanline cannot hit an integer vertex. Horizontal
        // edges fail the test below, which also avoids dividing by zero.
        const double sy = y + 0.5;
        crossings.clear();
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const double y0 = xy[2 * i + 1], y1 = xy[2 * j + 1];
            const double x0 = xy[2 * i], x1 = xy[2 * j];
            if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy)) {
                crossings.push_back(x0 + (sy - y0) * (x1 - x0) / (y1 - y0));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // A pixel is filled when its centre lies between the crossings: 0 and 4 give columns 0
            // to 3, so the far edge is left out.
            const int xa = static_cast<int>(std::ceil(crossings[k] - 0.5));
            const int xb = static_cast<int>(std::floor(crossings[k + 1] - 0.5));
            for (int x = xa; x <= xb; ++x) {
                set(x, y, c);
            }
        }
    }
}

void Canvas::line(int x0, int y0, int x1, int y1, Argb c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Both tests use the same doubled error, so one pass may move on both axes. From (0, 0) to
        // (2, 1) this draws (0, 0), (1, 1), (2, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::thickLine(int x0, int y0, int x1, int y1, int radius, Argb c) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
        const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
        if (radius <= 0) {
            set(x, y, c);
        } else {
            fillEllipse(x, y, radius, radius, c);
        }
    }
}

void Canvas::ditherGradient(int x, int y, int w, int h, const std::vector<Argb>& stops) {
    if (stops.empty() || h <= 0) {
        return;
    }
    if (stops.size() == 1) {
        fillRect(x, y, w, h, stops[0]);
        return;
    }
    const int bands = static_cast<int>(stops.size()) - 1;
    for (int yy = 0; yy < h; ++yy) {
        // Position along the gradient in 16ths of a band.
        const int pos = h == 1 ? 0 : yy * bands * 16 / (h - 1);
        // The last row lands exactly on the final stop, so the band is clamped and frac becomes
        // 16, above the highest threshold of 15: the row is solid. With two stops and h = 5 the
        // positions are 0, 4, 8, 12, 16.
        const int band = std::min(bands - 1, pos / 16);
        const int frac = pos - band * 16;
        for (int xx = 0; xx < w; ++xx) {
            const Argb c = frac > bayer4(x + xx, y + yy) ? stops[static_cast<std::size_t>(band) + 1]
                                                         : stops[static_cast<std::size_t>(band)];
            set(x + xx, y + yy, c);
        }
    }
}

void Canvas::blit(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const Argb c = src.get(x, y);
            if (alphaOf(c) != 0) {
                set(dx + x, dy + y, c);
            }
        }
    }
}

void Canvas::blitMirrored(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const Argb c = src.get(src.width() - 1 - x, y);
            if (alphaOf(c) != 0) {
                set(dx + x, dy + y, c);
            }
        }
    }
}

void Canvas::copyRect(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
    // A source position outside its canvas reads as 0, so it clears the destination pixel.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            set(dx + x, dy + y, src.get(sx + x, sy + y));
        }
    }
}

void Canvas::outline(Argb c) {
    // Marks are collected first and painted afterwards. Painting at once would make new outline
    // pixels count as opaque and spread the line across the canvas.
    std::vector<std::size_t> marks;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!opaque(x, y) &&
                (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1))) {
                marks.push_back(index(x, y));
            }
        }
    }
    for (std::size_t i : marks) {
        pixels_[i] = c;
    }
}

void Canvas::rimLight(Argb light, int lightAmount, Argb shade, int shadeAmount) {
    std::vector<std::pair<std::size_t, Argb>> marks;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!opaque(x, y)) {
                continue;
            }
            const Argb c = get(x, y);
            // A pixel open on both sides, as in a one-pixel stroke, takes the light because this
            // test comes first. Writes are deferred so that each mix starts from the original
            // colour.
            if (!opaque(x - 1, y) || !opaque(x, y - 1)) {
                marks.emplace_back(index(x, y), mix(c, light, lightAmount) | 0xFF000000u);
            } else if (!opaque(x + 1, y) || !opaque(x, y + 1)) {
                marks.emplace_back(index(x, y), mix(c, shade, shadeAmount) | 0xFF000000u);
            }
        }
    }
    for (const auto& [i, c] : marks) {
        pixels_[i] = c;
    }
}

} // namespace content
