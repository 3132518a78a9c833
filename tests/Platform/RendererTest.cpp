/*
 * Draws quads, text and loaded pictures with the software renderer, then reads the finished frame
 * back and compares its pixels with values worked out here. The fixture owns a window and the
 * renderer made from it, along with helpers that build textures and draw a single quad. A frame
 * runs from beginFrame through the drawing calls to endFrame, and readFrame follows. Pixels are
 * 32-bit ARGB in rows, so pixel (x, y) sits at index y * W + x.
 */
#include "Platform/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Window.h"

namespace Platform {
namespace {

// Opaque black, the colour of a pixel that nothing was drawn on.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr int W = Renderer::kFrameWidth;
constexpr int H = Renderer::kFrameHeight;

// Row-major, row vectors: p' = p * M, translation in the fourth row.
std::array<float, 16> matrix(float m00, float m01, float m10, float m11, float tx, float ty) {
    // This gives x' = x * m00 + y * m10 + tx and y' = x * m01 + y * m11 + ty; z passes through
    // unchanged.
    return {m00, m01, 0, 0, m10, m11, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
}

// Every texel a different colour, so a pixel tells which texel it shows.
std::uint32_t texel(int x, int y) {
    // Texel (2, 1) is 0xFF5A50C8: red 30 * 3 = 90, green 40 * 2 = 80, blue 200. The fixed blue
    // keeps texels distinct from black. Columns must stay below 8 and rows below 6, or a product
    // spills into the next channel.
    return 0xFF0000C8u | static_cast<std::uint32_t>(30 * (x + 1)) << 16 |
           static_cast<std::uint32_t>(40 * (y + 1)) << 8;
}

int channel(std::uint32_t argb, int shift) {
    // Shift 24 selects alpha, 16 red, 8 green and 0 blue.
    return static_cast<int>((argb >> shift) & 0xFF);
}

std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "renderer_test_" + name;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without checking it again. The exact pixel values below are those expected of
        // software drawing.
        ASSERT_NE(renderer, nullptr);
        ASSERT_TRUE(renderer->isSoftware());
    }

    std::unique_ptr<Texture> solid(int w, int h, std::uint32_t argb) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, argb);
        return renderer->createTexture(w, h, pixels.data());
    }

    std::unique_ptr<Texture> coded(int w, int h) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                pixels.push_back(texel(x, y));
            }
        }
        return renderer->createTexture(w, h, pixels.data());
    }

    // One frame with a single quad, read back.
    std::vector<std::uint32_t> drawOne(const Texture& texture, const Rect& source, float cx,
                                       float cy, const std::array<float, 16>& m) {
        // The batch is closed before the frame ends, and the pixels are read only after that.
        renderer->beginFrame();
        renderer->beginBatch();
        renderer->drawQuad(texture, source, cx, cy, m.data());
        renderer->endBatch();
        renderer->endFrame();
        return renderer->readFrame();
    }

    // The window has to come before the renderer, which is created from it and, by reverse order
    // of members, destroyed ahead of it.
    Window window{WindowConfig{true, DisplayMode::Windowed}};
    std::unique_ptr<Renderer> renderer = Renderer::create(window);
};

TEST_F(RendererTest, FrameStartsClearedToOpaqueBlack) {
    auto texture = solid(8, 8, 0xFFFFFFFF);
    // A white quad goes into an earlier frame, so the empty frame after it would still show white
    // if beginFrame did not clear.
    drawOne(*texture, {0, 0, 8, 8}, 0, 0, matrix(1, 0, 0, 1, 10, 10));
    renderer->beginFrame();
    renderer->endFrame();
    const std::vector<std::uint32_t> frame = renderer->readFrame();
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(W * H));
    for (std::uint32_t p : frame) {
        ASSERT_EQ(p, kBlack);
    }
}

// Each pixel near the quad is checked against the texel the matrix puts there: pixel centres go
// back through the inverse of the linear part. The quad's corners snap to whole pixels, so the
// source's corner is placed rounded. Screen-aligned results are plain copies, the others
// triangles: both must match the same arithmetic.
struct QuadCase {
    const char* name;
    float m00, m01, m10, m11;
    // The point (cx, cy), counted from the source rectangle's corner, lands on (tx, ty) in the
    // frame.
    float tx, ty, cx, cy;
    Rect source;
    bool exact; // false: only "covered or not", away from the slanted edges
};

TEST_F(RendererTest, QuadsLandOnThePixelsTheMatrixGives) {
    // Sine and cosine of 45 degrees, both about 0.707.
    const float c = std::sqrt(0.5f);
    const QuadCase cases[] = {
        {"identity translation, unscaled", 1, 0, 0, 1, 100, 50, 0, 0, {0, 0, 6, 4}, true},
        {"identity about the centre", 1, 0, 0, 1, 100, 50, 3, 2, {0, 0, 6, 4}, true},
        {"source part of the texture", 1, 0, 0, 1, 100, 50, 0, 0, {1, 1, 5, 4}, true},
        {"mirrored", -1, 0, 0, 1, 200, 100, 3, 2, {0, 0, 6, 4}, true},
        {"mirrored source part", -1, 0, 0, 1, 200, 100, 1, 0, {2, 0, 6, 3}, true},
        {"flipped", 1, 0, 0, -1, 200, 100, 3, 2, {0, 0, 6, 4}, true},
        {"mirrored and flipped", -1, 0, 0, -1, 200, 100, 3, 2, {0, 0, 6, 4}, true},
        {"rotated 90", 0, -1, 1, 0, 300, 200, 3, 2, {0, 0, 6, 4}, true},
        {"rotated -90", 0, 1, -1, 0, 300, 200, 3, 2, {0, 0, 6, 4}, true},
        {"rotated 90 and mirrored", 0, 1, 1, 0, 300, 200, 3, 2, {0, 0, 6, 4}, true},
        {"rotated 90, source part", 0, -1, 1, 0, 300, 200, 1, 1, {2, 1, 6, 4}, true},
        {"mirrored, between pixels", -1, 0, 0, 1, 200.3f, 100.7f, 2.5f, 2, {0, 0, 5, 4}, true},
        {"rotated 90, between pixels", 0, -1, 1, 0, 300.6f, 200.2f, 2.5f, 1.5f, {0, 0, 5, 3}, true},
        {"scaled", 2, 0, 0, 3, 400, 300, 3, 2, {0, 0, 6, 4}, true},
        {"scaled and mirrored", -2, 0, 0, 1, 400, 300, 3, 2, {0, 0, 6, 4}, true},
        {"all but axis-aligned", 1, 1e-7f, 0, -1, 200, 100, 3, 2, {0, 0, 6, 4}, true},
        {"rotated 45", c, c, -c, c, 300, 200, 3, 2, {0, 0, 6, 4}, false},
        {"source reaching past the texture", 1, 0, 0, 1, 100, 50, 0, 0, {-2, 0, 6, 6}, true},
    };
    auto texture = coded(6, 4);
    for (const QuadCase& q : cases) {
        SCOPED_TRACE(q.name);
        const auto frame =
            drawOne(*texture, q.source, q.cx, q.cy, matrix(q.m00, q.m01, q.m10, q.m11, q.tx, q.ty));
        ASSERT_EQ(frame.size(), static_cast<std::size_t>(W * H));
        // Needed to invert the linear part. It is negative for a single mirroring, as in -1 * 1 -
        // 0 * 0 = -1, and 2 * 3 = 6 for the scaled case, so it must not be dropped from the
        // divisions below.
        const float det = q.m00 * q.m11 - q.m01 * q.m10;
        // Where the source's corner (0, 0) lands.
        float ox = q.tx - (q.m00 * q.cx + q.m10 * q.cy);
        float oy = q.ty - (q.m01 * q.cx + q.m11 * q.cy);
        if (q.exact) {
            // For "mirrored, between pixels" the corner is at 200.3 + 2.5 = 202.8 and 100.7 - 2 =
            // 98.7, which round to 203 and 99.
            ox = std::floor(ox + 0.5f);
            oy = std::floor(oy + 0.5f);
        }
        int covered = 0;
        // Twenty pixels each way leave a margin around the largest quad, 12 by 12 when scaled, so
        // stray pixels beside it are caught as well.
        for (int y = static_cast<int>(q.ty) - 20; y < q.ty + 20; ++y) {
            for (int x = static_cast<int>(q.tx) - 20; x < q.tx + 20; ++x) {
                // Sampling at the centre avoids ties on texel borders. In "mirrored" the corner is
                // at x = 203, so pixel 202 gives px = -0.5, and dividing by the determinant -1
                // yields u = 0.5, which is texel column 0.
                const float px = x + 0.5f - ox, py = y + 0.5f - oy;
                // Quad coordinates, relative to the source rectangle's corner.
                const float u = (px * q.m11 - py * q.m10) / det;
                const float v = (py * q.m00 - px * q.m01) / det;
                const int sx = static_cast<int>(std::floor(u)) + q.source.left;
                const int sy = static_cast<int>(std::floor(v)) + q.source.top;
                // The limits are the size of the texture made above. The case with a source
                // starting at -2 passes inSource there but fails here, so those pixels must stay
                // black.
                const bool inTexture = sx >= 0 && sx < 6 && sy >= 0 && sy < 4;
                const bool inSource =
                    u >= 0 && u < q.source.width() && v >= 0 && v < q.source.height();
                const std::uint32_t got = frame[static_cast<std::size_t>(y) * W + x];
                if (q.exact) {
                    const std::uint32_t want = inSource && inTexture ? texel(sx, sy) : kBlack;
                    ASSERT_EQ(got, want) << "pixel " << x << "," << y;
                } else {
                    // Distance in texels to the nearest side, positive inside the quad. Pixels
                    // within one texel of a side are left unchecked, since their coverage depends
                    // on how the slanted edge is rasterised.
                    const float edge = std::min({u, 6 - u, v, 4 - v});
                    if (edge > 1.0f) {
                        ASSERT_NE(got, kBlack) << "pixel " << x << "," << y;
                    } else if (edge < -1.0f) {
                        ASSERT_EQ(got, kBlack) << "pixel " << x << "," << y;
                    }
                }
                covered += got != kBlack;
            }
        }
        // Guards against a case whose picture lies outside the searched area, where comparing
        // black with black would pass.
        EXPECT_GT(covered, 0);
    }
}

TEST_F(RendererTest, HalfTransparentTexelBlendsOverWhatIsDrawn) {
    struct Case {
        const char* name;
        std::array<float, 16> m;
        std::uint32_t texel, tint;
    };
    // The half alpha comes once from the texel and once from the tint, each drawn upright and
    // turned by 90 degrees, so that both ways of drawing have to blend alike.
    const Case cases[] = {
        {"copy, texel alpha", matrix(1, 0, 0, 1, 100, 100), 0x800000FF, 0xFFFFFFFF},
        {"corners, texel alpha", matrix(0, -1, 1, 0, 100, 100), 0x800000FF, 0xFFFFFFFF},
        {"copy, tint alpha", matrix(1, 0, 0, 1, 100, 100), 0xFF0000FF, 0x80FFFFFF},
        {"corners, tint alpha", matrix(0, -1, 1, 0, 100, 100), 0xFF0000FF, 0x80FFFFFF},
    };
    auto red = solid(8, 8, 0xFFFF0000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto blue = solid(4, 4, c.texel);
        renderer->beginFrame();
        // The matrix is a temporary that dies at the end of the statement, so drawQuad has to be
        // done with the pointer when it returns. These quads are drawn without a batch, unlike
        // those in drawOne.
        renderer->drawQuad(*red, {0, 0, 8, 8}, 4, 4, matrix(1, 0, 0, 1, 100, 100).data());
        renderer->drawQuad(*blue, {0, 0, 4, 4}, 2, 2, c.m.data(), c.tint);
        renderer->endFrame();
        const auto frame = renderer->readFrame();
        // The red quad covers 96 to 103 on both axes and the blue one 98 to 101, so this pixel
        // lies in both. With alpha 128 of 255, red keeps 255 * 127 / 255 = 127 and blue adds 128;
        // the tolerance of 2 allows for rounding.
        const std::uint32_t mixed = frame[static_cast<std::size_t>(100) * W + 100];
        EXPECT_EQ(channel(mixed, 24), 255);
        EXPECT_NEAR(channel(mixed, 16), 127, 2);
        EXPECT_EQ(channel(mixed, 8), 0);
        EXPECT_NEAR(channel(mixed, 0), 128, 2);
        // Blended once everywhere, the triangles' shared edge included.
        for (int y = 98; y < 102; ++y) {
            for (int x = 98; x < 102; ++x) {
                EXPECT_EQ(frame[static_cast<std::size_t>(y) * W + x], mixed) << x << "," << y;
            }
        }
        // Outside the small quad the red stays untouched.
        EXPECT_EQ(frame[static_cast<std::size_t>(97) * W + 97], 0xFFFF0000);
    }
}

TEST_F(RendererTest, YellowTextLandsNearItsPointAndNowhereElse) {
    auto font = renderer->openFont(SKARNVEIL_FONT_FILE, 22);
    ASSERT_NE(font, nullptr);
    EXPECT_LE(font->height(), 22);
    EXPECT_GE(font->height(), 20);
    // Both passes must meet the same checks, so a cached glyph cannot differ in place or colour
    // beyond them.
    for (int pass = 0; pass < 2; ++pass) { // the second pass draws from the cache
        renderer->beginFrame();
        renderer->drawText(*font, 100, 200, "Hi 0", 0xFFFFFF00);
        renderer->endFrame();
        const auto frame = renderer->readFrame();
        int yellow = 0, leftmost = W, topmost = H;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const std::uint32_t p = frame[static_cast<std::size_t>(y) * W + x];
                // The box starts at the point given to drawText, making that point the top left of
                // the text and not its baseline.
                const bool inBox = x >= 100 && x < 160 && y >= 200 && y < 200 + font->height();
                if (!inBox) {
                    ASSERT_EQ(p, kBlack) << "pixel " << x << "," << y;
                    continue;
                }
                ASSERT_EQ(channel(p, 0), 0); // only shades of yellow
                ASSERT_EQ(channel(p, 16), channel(p, 8));
                // Only nearly full yellow counts, which leaves out the dim pixels of smoothed
                // edges when the text's position is measured.
                if (channel(p, 16) > 200) {
                    ++yellow;
                    leftmost = std::min(leftmost, x);
                    topmost = std::min(topmost, y);
                }
            }
        }
        EXPECT_GT(yellow, 30);
        // The first strong pixel may sit a few columns and rows inside the box, as glyphs have
        // some empty space around them.
        EXPECT_LE(leftmost, 104);
        EXPECT_LE(topmost, 206);
    }
    EXPECT_EQ(renderer->openFont(tempPath("no_such_font.ttf"), 22), nullptr);
}

TEST_F(RendererTest, LoadsPngsAtTheRequestedSize) {
    EXPECT_EQ(renderer->loadTexture(tempPath("missing.png"), 8, 8), nullptr);
    const std::string garbage = tempPath("garbage.png");
    // The stream is a temporary, so the file is written and closed before the next line loads it.
    std::ofstream(garbage) << "not a picture";
    EXPECT_EQ(renderer->loadTexture(garbage, 8, 8), nullptr);

    // Left half red, right half blue, one transparent texel in the top-right corner.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The corner texel is blue with zero alpha: if alpha were lost on saving or loading,
            // it would show up as blue.
            pixels.push_back(x == 7 && y == 0 ? 0x000000FF : x < 4 ? 0xFFFF0000 : 0xFF0000FF);
        }
    }
    const std::string png = tempPath("small.png");
    ASSERT_TRUE(savePng(png, 8, 4, pixels.data()));

    // Drawn unscaled at (10, 10) over white.
    auto white = solid(20, 20, 0xFFFFFFFF);
    // The white quad lies beneath the picture, so a transparent texel reads back as white, not as
    // the frame's black.
    auto frame = [&](const Texture& t) {
        renderer->beginFrame();
        renderer->drawQuad(*white, {0, 0, 20, 20}, 0, 0, matrix(1, 0, 0, 1, 10, 10).data());
        renderer->drawQuad(t, {0, 0, t.width(), t.height()}, 0, 0,
                           matrix(1, 0, 0, 1, 10, 10).data());
        renderer->endFrame();
        return renderer->readFrame();
    };
    // Takes coordinates within the picture and adds the (10, 10) at which it was drawn.
    auto at = [](const std::vector<std::uint32_t>& f, int x, int y) {
        return f[static_cast<std::size_t>(y + 10) * W + x + 10];
    };
    auto natural = renderer->loadTexture(png, 8, 4);
    ASSERT_NE(natural, nullptr);
    const auto one = frame(*natural);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t want = x == 7 && y == 0 ? 0xFFFFFFFF : pixels[y * 8 + x];
            EXPECT_EQ(at(one, x, y), want) << x << "," << y;
        }
    }

    // Twice the size: away from the colour edge and the transparent texel, the colours stay.
    auto scaled = renderer->loadTexture(png, 16, 8);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->width(), 16);
    EXPECT_EQ(scaled->height(), 8);
    const auto two = frame(*scaled);
    for (int y = 0; y < 8; ++y) {
        // Doubled, the colour edge falls at column 8. Stopping before 6 leaves two columns for the
        // scaling to mix colours.
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(at(two, x, y), 0xFFFF0000u) << x << "," << y;
        }
        EXPECT_EQ(at(two, 16, y), 0xFFFFFFFFu) << y; // nothing past its width
    }
    // The transparent texel grows to columns 14 and 15 of rows 0 and 1, so the blue half is
    // checked from row 4 down, clear of any mixing around it.
    for (int y = 4; y < 8; ++y) {
        for (int x = 10; x < 16; ++x) {
            EXPECT_EQ(at(two, x, y), 0xFF0000FFu) << x << "," << y;
        }
    }
    EXPECT_EQ(at(two, 15, 0), 0xFFFFFFFFu); // the transparent corner stays see-through
    // Row 8 is the first one below the scaled picture, still over the white quad.
    EXPECT_EQ(at(two, 0, 8), 0xFFFFFFFFu);
    std::remove(garbage.c_str());
    std::remove(png.c_str());
}

TEST_F(RendererTest, SavedFrameLoadsBackAsTheSamePicture) {
    auto texture = coded(6, 4);
    // The quad is turned by 90 degrees, so a saved picture with swapped axes or channels would not
    // match.
    const auto drawn = drawOne(*texture, {0, 0, 6, 4}, 3, 2, matrix(0, -1, 1, 0, 320, 240));
    const std::string png = tempPath("frame.png");
    // This has to come before the next drawOne, which replaces the frame being saved.
    ASSERT_TRUE(renderer->saveFramePng(png));
    // Loading at the frame's own size avoids scaling, so the comparison can be exact for each
    // pixel.
    auto picture = renderer->loadTexture(png, W, H);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(drawOne(*picture, {0, 0, W, H}, 0, 0, matrix(1, 0, 0, 1, 0, 0)) == drawn);
    std::remove(png.c_str());
}

TEST_F(RendererTest, TexturesAndFontsMayOutliveTheRenderer) {
    auto texture = solid(4, 4, 0xFFFFFFFF);
    auto font = renderer->openFont(SKARNVEIL_FONT_FILE, 22);
    ASSERT_NE(font, nullptr);
    renderer->beginFrame();
    // Drawing text first puts the font to use with this renderer, so its cached glyphs are part of
    // what gets destroyed later.
    renderer->drawText(*font, 0, 0, "x", 0xFFFFFFFF);
    renderer->endFrame();
    // The renderer goes first on purpose: the destructors of the texture and the font then have to
    // work without it.
    renderer.reset();
    texture.reset(); // must free nothing twice
    font.reset();
}

} // namespace
} // namespace Platform
