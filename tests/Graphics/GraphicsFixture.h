#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Game.h"
#include "Game/ItemManager.h"
#include "Game/Scoreboard.h"
#include "Content/SpriteDefinition.h"
#include "Graphics/Graphics.h"
#include "Platform/Clock.h"
#include "Platform/Renderer.h"
#include "Platform/Texture.h"
#include "Platform/Window.h"
#include "Time/TickTimer.h"

namespace drawingtest {

constexpr std::uint32_t kBlack = 0xFF000000;

// Every texel a different opaque colour, so a pixel tells which texel it shows.
inline std::uint32_t texel(int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>((x * 7 + 1) & 0xFF) << 16 |
           static_cast<std::uint32_t>((y * 11 + 1) & 0xFF) << 8 | 0x40u;
}

// The long-lived objects the drawing reads, on a headless window and a manual clock. The timer
// comes before the game so that sprites deleted with it can give their handles back.
class GraphicsFixture : public ::testing::Test {
protected:
    GraphicsFixture() {
        game.mTickTimer = &timer;
        game.mGraphics = &graphics;
        game.mItemManager = &items;
        game.mScoreboard = &scores;
    }

    Platform::Renderer& device() { return *graphics.renderer().device(); }

    _GRAPHICS::TextureVariable solid(int w, int h, std::uint32_t argb) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, argb);
        return device().createTexture(w, h, pixels.data());
    }
    _GRAPHICS::TextureVariable coded(int w, int h) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                pixels.push_back(texel(x, y));
            }
        }
        return device().createTexture(w, h, pixels.data());
    }

    // Opens a frame and its batch; finish() closes both and reads the frame back.
    void start() {
        graphics.renderer().beginFrame();
        graphics.renderer().beginSprites();
    }
    void finish() {
        graphics.renderer().endSprites();
        graphics.renderer().endFrame();
        frame = device().readFrame();
        ASSERT_EQ(frame.size(), static_cast<std::size_t>(640 * 480));
    }
    std::uint32_t at(int x, int y) const {
        return frame[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
    }
    // The smallest rectangle holding every pixel that is not black; empty when none.
    Rectangle covered() const {
        Rectangle r{640, 480, 0, 0};
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (at(x, y) != kBlack) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
            }
        }
        return r.right == 0 ? Rectangle{} : r;
    }
    // Pixels of exactly that colour in row y from x on, without a gap.
    int runLength(int x, int y, std::uint32_t argb) const {
        int n = 0;
        while (x + n < 640 && at(x + n, y) == argb) {
            ++n;
        }
        return n;
    }

    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    Platform::ManualClock clock;
    TickTimer timer{clock};
    Game game;
    // Linked before the drawing is made, as at the game's start-up: the splash goes up with it.
    TickTimer* linked = game.mTickTimer = &timer;
    Graphics graphics{window, game.mSprites};
    ItemManager items;
    Scoreboard scores;
    std::vector<std::uint32_t> frame;
};

} // namespace drawingtest
