// One drawn frame of a busy game scene through the game's drawing code, against the same quads
// handed straight to the platform renderer, in the same run on the software renderer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Game.h"
#include "Game/ItemManager.h"
#include "Game/Scoreboard.h"
#include "Content/SpriteDefinition.h"
#include "Graphics/Graphics.h"
#include "Item/Item.h"
#include "Physics/PhysicalObject.h"
#include "Platform/Clock.h"
#include "Platform/Font.h"
#include "Platform/Renderer.h"
#include "Platform/Texture.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Player/Weapon.h"
#include "Sprite/Sprite.h"
#include "Time/TickTimer.h"

namespace {

using _GRAPHICS::Image;

// Fills a square sheet by arithmetic alone, so the same size and seed give the same texels, and
// the same share of blending work, in every run.
std::unique_ptr<Platform::Texture> sheet(Platform::Renderer& device, int size, std::uint32_t seed) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    // Alpha changes in runs of seven texels, and every fifth run is half transparent. With seed 1,
    // texels 28 to 34 give i / 7 = 4 and (4 + 1) % 5 = 0, so they get alpha 0x80. The low 24 bits
    // of the product vary the colour.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Opaque and half-transparent texels, as in real art with soft edges.
        pixels[i] = ((i / 7 + seed) % 5 == 0 ? 0x80000000u : 0xFF000000u) |
                    static_cast<std::uint32_t>((i * 2654435761u + seed) & 0xFFFFFFu);
    }
    return device.createTexture(size, size, pixels.data());
}

// One quad as the direct path hands it to the device.
struct Quad {
    // Not owned: the texture belongs to a slot in graphics and must outlive the quad. The pointer
    // is read when the quad is built, so a later change of the slot does not reach it.
    const Platform::Texture* texture;
    Platform::Rect source;
    float cx, cy;
    // Four rows of four, with the translation in the last row (elements 12 to 14).
    float m[16];
};

// Turns a top-left position into a matrix about the image's centre. A 32 x 48 image at (300, 100)
// gets the centre (16, 24) and the translation (316, 124). Mirroring negates the x and z axes, a
// half turn about the vertical; since it turns about the centre, the picture covers the same
// rectangle. The image's texture slot must be filled first.
Quad translated(const Image& image, float x, float y, bool mirrored = false) {
    const float cx = static_cast<float>(image.width) / 2, cy = static_cast<float>(image.height) / 2;
    return {image.textureSlot->get(),
            {image.left, image.top, image.right, image.bottom},
            cx,
            cy,
            {mirrored ? -1.0f : 1.0f, 0, 0, 0, 0, 1, 0, 0, 0, 0, mirrored ? -1.0f : 1.0f, 0, x + cx,
             y + cy, 0, 1}};
}

// The scene: four layers over a level 4000 px wide with the camera at x 1000, 30 sprites (a
// third mirrored), 10 items, the HUD and the ammunition text.
struct Scene {
    // Members are built in this order, and later ones take references to earlier ones: the timer
    // needs the clock, and graphics needs the window and game.mSprites. Keep that order when
    // adding members.
    Platform::ManualClock clock;
    TickTimer timer{clock};
    Game game;
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    Graphics graphics{window, game.mSprites};
    ItemManager items;
    Scoreboard scores;
    std::unique_ptr<_PLAYER::Player> player;
    std::vector<std::unique_ptr<_SPRITE::Sprite>> sprites;
    std::vector<std::unique_ptr<_ITEM::Item>> itemStore;
    std::vector<Quad> direct;
    std::unique_ptr<Platform::Font> font;

    // Textures come first, then the images that refer to them, then the tiles, sprites and items
    // that use the images. buildDirect runs last because it reads the finished scene.
    Scene() {
        game.mTickTimer = &timer;
        game.mGraphics = &graphics;
        game.mItemManager = &items;
        game.mScoreboard = &scores;
        Platform::Renderer& device = *graphics.renderer().device();
        graphics.levelTexture = sheet(device, 512, 1);
        graphics.spritesTexture = sheet(device, 512, 2);
        graphics.hudTexture = sheet(device, 256, 3);
        font = device.openFont(SKARNVEIL_FONT_FILE, Renderer::kFontHeight);

        graphics.levelImages.emplace_back();
        // The tiles and items below use these pointers after further images have been added, so
        // addLevelImage must return addresses that stay valid as the set grows.
        const Image* small = graphics.addLevelImage(0, 0, 32, 32);
        const Image* medium = graphics.addLevelImage(32, 0, 96, 64);
        const Image* large = graphics.addLevelImage(0, 64, 128, 192);
        const Image* item = graphics.addLevelImage(200, 0, 216, 16);
        // Fills column by column, so tiles lie in rising x and one index range can cover the
        // visible columns. The background gets 32 columns (x 0 to 3968) of 4 rows, 128 tiles.
        auto fill = [](_GRAPHICS::ZList& layer, const Image* image, int width, int height, int top,
                       int bottom) {
            for (int x = 0; x < 4000; x += width) {
                for (int y = top; y < bottom; y += height) {
                    layer.tiles.emplace_back(x, y, image);
                }
            }
        };
        fill(graphics.background, large, 128, 128, 0, 480);
        fill(graphics.middleLayer, medium, 64, 64, 0, 320);
        fill(graphics.mainLayer, small, 32, 32, 320, 480);
        // The step of 256 is wider than the 64 px image, which leaves gaps between the foreground
        // pieces.
        fill(graphics.foreground, medium, 256, 64, 416, 480);
        graphics.foreground.reset(320);
        graphics.mainLayer.reset(320);
        graphics.middleLayer.reset(640);
        graphics.background.reset(640);
        // Must follow the fills and resets and precede buildDirect, which reads the visible range
        // and scroll of each layer.
        graphics.scrollLayers(1000, 0);

        for (int i = 0; i < 8; ++i) {
            graphics.getHudImage(i) = Image(0, i * 20, 200, i * 20 + 20, &graphics.hudTexture);
        }
        // Images 1 and 4 replace the plain strips set by the loop; image 1 must have its final
        // size before it is passed on as the frame.
        graphics.getHudImage(1) = Image(0, 0, 208, 40, &graphics.hudTexture);
        graphics.getHudImage(4) = Image(0, 40, 162, 56, &graphics.hudTexture);
        graphics.setHudFrameImage(graphics.getHudImage(1));

        for (int slot = 0; slot < SpriteDefinition::SLOT_COUNT; ++slot) {
            game.getSpriteDefinition(slot).animations = {
                {{100.0f, Image(slot * 32, 0, slot * 32 + 32, 48, &graphics.spritesTexture)}}};
            game.getSpriteDefinition(slot).boxes = {{{}}};
        }
        player =
            std::make_unique<_PLAYER::Player>(Vector3(1300, 352, 0), game.getSpriteDefinition(0));
        game.mPlayer = player.get();
        game.mSprites.push_back(player.get());
        // With the player these make 30 sprites. The remainders spread them over x 1000 to 1619
        // and y 100 to 399: i = 12 gives 636 % 620 = 16, so x 1016, and 444 % 300 = 144, so y 244.
        // Ten of the 29 are mirrored.
        for (int i = 0; i < 29; ++i) {
            sprites.push_back(std::make_unique<_SPRITE::Sprite>(
                game.getSpriteDefinition(1 + i % 5),
                _PHYSICS::PhysicalObject(Vector3(static_cast<float>(1000 + (i * 53) % 620),
                                                 100.0f + (i * 37) % 300, 0))));
            if (i % 3 == 0) {
                sprites.back()->mirror();
            }
            game.mSprites.push_back(sprites.back().get());
        }
        for (int i = 0; i < 10; ++i) {
            const float x = static_cast<float>(1020 + i * 60);
            itemStore.push_back(
                std::make_unique<_ITEM::Item>(_PHYSICS::BoundingBox(10u, x, 300.0f, 16.0f, 16.0f),
                                              _GRAPHICS::Tile(x, 300.0f, item)));
            items.getItems().push_back(itemStore.back().get());
        }
        buildDirect();
    }
    // The lists hold plain pointers to objects owned by the unique_ptr members, which are declared
    // later and so destroyed first. Emptying the lists here keeps game and items from holding
    // pointers to deleted objects.
    ~Scene() {
        items.getItems().clear();
        game.mSprites.clear();
        game.mPlayer = nullptr;
    }

    // The quads the game draws, in its order, computed once.
    void buildDirect() {
        auto layer = [&](const _GRAPHICS::ZList& l) {
            // Both ends of the range are included. Tiles move by their own layer's scroll, whereas
            // sprites and items below move by the camera's left edge.
            for (std::size_t i = l.first; i <= l.last; ++i) {
                direct.push_back(translated(*l[i].getImage(), l[i].getX() - l.getScroll(),
                                            l[i].getY() - graphics.scrollY));
            }
        };
        const float camX = static_cast<float>(graphics.cameraLeft());
        layer(graphics.background);
        layer(graphics.middleLayer);
        layer(graphics.mainLayer);
        for (const auto& s : sprites) {
            direct.push_back(translated(s->currentImage(), s->position.x - camX, s->position.y,
                                        s->isMirrored()));
        }
        direct.push_back(
            translated(player->currentImage(), player->position.x - camX, player->position.y));
        // Without a weapon no quad is added. Only the 2 x 2 turning part of the weapon's matrix is
        // used; the translation is worked out here from its position, the camera and the draw
        // centre.
        if (const _PLAYER::Weapon* weapon = player->getCurrentWeapon()) {
            // Turned about its draw centre by its own matrix.
            const Image& image = weapon->currentImage();
            const Vector3 centre = *weapon->getDrawCenter();
            const _GRAPHICS::Matrix& l = weapon->local;
            direct.push_back(
                {image.textureSlot->get(),
                 {image.left, image.top, image.right, image.bottom},
                 centre.x,
                 centre.y,
                 {l.m[0][0], l.m[0][1], 0, 0, l.m[1][0], l.m[1][1], 0, 0, 0, 0, 1, 0,
                  weapon->position.x - camX + centre.x, weapon->position.y + centre.y, 0, 1}});
        }
        layer(graphics.foreground);
        for (const auto& it : itemStore) {
            direct.push_back(translated(*it->getImage(), it->getX() - camX, it->getY()));
        }
        // The HUD is placed in screen coordinates, so the camera is not subtracted.
        direct.push_back(translated(graphics.getHudImage(1), 0, 0));
        direct.push_back(translated(graphics.getHudImage(4), 23, 23));
    }

    // Replays the stored quads on the device the game itself uses, so the two timings differ by
    // the game's own work and not by the renderer. The text is drawn after the batch is closed.
    void drawDirect() {
        Platform::Renderer& device = *graphics.renderer().device();
        device.beginFrame();
        device.beginBatch();
        for (const Quad& q : direct) {
            device.drawQuad(*q.texture, q.source, q.cx, q.cy, q.m);
        }
        device.endBatch();
        device.drawText(*font, 608, 32, "1", 0xFFFFFF00);
        device.endFrame();
    }
};

double millisecondsOf(const std::chrono::steady_clock::duration& d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Both paths alternate within the run; the reported time is the game's frame.
void drawnGameFrame(benchmark::State& state) {
    Scene scene;
    // One frame drawn before the loop supplies the quad count and keeps first-use costs out of the
    // timings.
    scene.graphics.drawGame();
    const int gameQuads = scene.graphics.renderer().quadsThisFrame();
    double gameMs = 0, directMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.graphics.drawGame();
        const auto t1 = std::chrono::steady_clock::now();
        scene.drawDirect();
        const auto t2 = std::chrono::steady_clock::now();
        gameMs += millisecondsOf(t1 - t0);
        directMs += millisecondsOf(t2 - t1);
        // Takes seconds, and only the game's span, so drawDirect does not add to the reported
        // time. UseManualTime below relies on this call in every iteration.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameMs / n;
    state.counters["direct_ms"] = directMs / n;
    // Above 1 the game's path is the slower: 3 ms against 2 ms gives 1.5. A zero direct time gives
    // 0 instead of a division by zero.
    state.counters["ratio"] = directMs > 0 ? gameMs / directMs : 0;
    state.counters["quads"] = gameQuads;
    state.counters["direct_quads"] = static_cast<double>(scene.direct.size());
}
// The two seconds are counted in manual time, so the run lasts longer by the direct drawing.
BENCHMARK(drawnGameFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
