// Cost of one simulation step and of one drawn frame, with few and with many sprites.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Game/Game.h"
#include "Content/SpriteDefinition.h"
#include "Physics/PhysicalObject.h"
#include "Physics/Physics.h"
#include "Platform/Clock.h"
#include "Platform/Renderer.h"
#include "Platform/Texture.h"
#include "Platform/Window.h"
#include "Sprite/Sprite.h"
#include "Time/TickTimer.h"

namespace {

using _PHYSICS::BoundingBox;

// A floor of 640-px strips with walls every 400 px, and sprites with a body and feet walking on
// it, as in a busy fight.
void physicsStep(benchmark::State& state) {
    // Times physics.step() alone, with no AI, drawing or sprite list changes. Sprites are not put
    // back between iterations, so each step carries on from where the last one left them.
    const int spriteCount = static_cast<int>(state.range(0));
    Platform::ManualClock clock;
    TickTimer timer(clock);
    Game game;
    game.mTickTimer = &timer;
    Physics physics(game.mSprites);
    game.mPhysics = &physics;
    for (int x = 0; x < 20000; x += 400) {
        if (x % 640 == 0) {
            physics.addBox(BoundingBox(1u, x, 400, 640, 20));
        }
        physics.addBox(BoundingBox(0u, x + 200, 300, 20, 100));
    }
    // Added last and far to the right of all other boxes; the window is set only once the box list
    // is complete.
    physics.addBox(BoundingBox(0u, 100000, 0, 10, 10));
    physics.resetWindow(640);

    SpriteDefinition definition;
    definition.animations = {{{100.0f, _GRAPHICS::Image(0, 0, 32, 48, nullptr)}}};
    definition.boxes = {{{BoundingBox(6u, 0, 0, 32, 48), BoundingBox(9u, 4, 44, 24, 4)}}};
    std::vector<std::unique_ptr<_SPRITE::Sprite>> sprites;
    // Start positions run from x 20 to 619: i = 17 gives 629 % 600 = 29, so x 49. As 37 and 600
    // share no factor, no two of up to 200 sprites start at the same x. Neighbours in the list
    // head opposite ways, so they cross.
    for (int i = 0; i < spriteCount; ++i) {
        sprites.push_back(std::make_unique<_SPRITE::Sprite>(
            definition, _PHYSICS::PhysicalObject(static_cast<float>(20 + (i * 37) % 600), 300.0f)));
        sprites.back()->velocity = Vector3(i % 2 == 0 ? 0.2f : -0.2f, 0.0f, 0.0f);
        game.mSprites.push_back(sprites.back().get());
    }
    game.mFrameTime = 1000.0f / 60.0f;
    for (auto _ : state) {
        physics.step();
    }
    // The sprites are destroyed before game, so the list must drop its pointers first.
    game.mSprites.clear();
    state.SetLabel(std::to_string(spriteCount) + " sprites");
}
// The counts show how cost grows with possible pairs: 10 sprites make 45, 200 make 19,900.
BENCHMARK(physicsStep)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// 300 quads of 32 x 32 px in the software renderer, drawn unrotated (copies) or rotated
// (triangles): most of a frame is unrotated tiles.
void drawFrame(benchmark::State& state) {
    const bool rotated = state.range(0) != 0;
    Platform::Window window({true, Platform::DisplayMode::Windowed});
    auto renderer = Platform::Renderer::create(window);
    std::vector<std::uint32_t> pixels(32 * 32, 0xFF40C080u);
    auto texture = renderer->createTexture(32, 32, pixels.data());
    const float angle = rotated ? 0.5f : 0.0f;
    for (auto _ : state) {
        renderer->beginFrame();
        renderer->beginBatch();
        for (int i = 0; i < 300; ++i) {
            // Worked out for every quad even at angle 0, so both cases pay the same for the matrix
            // and differ only in drawing.
            const float c = std::cos(angle), s = std::sin(angle);
            const float m[16] = {c,
                                 s,
                                 0,
                                 0,
                                 -s,
                                 c,
                                 0,
                                 0,
                                 0,
                                 0,
                                 1,
                                 0,
                                 static_cast<float>(16 + (i * 29) % 600),
                                 static_cast<float>(16 + (i * 13) % 440),
                                 0,
                                 1};
            // The matrix places the centre (16, 16), so i = 21 puts it at x 16 + 609 % 600 = 25
            // and y 16 + 273 = 289. Unrotated quads stay within x 0 to 631 and y 0 to 471.
            renderer->drawQuad(*texture, Platform::Rect{0, 0, 32, 32}, 16.0f, 16.0f, m);
        }
        renderer->endBatch();
        renderer->endFrame();
    }
    state.SetLabel(rotated ? "rotated" : "unrotated");
}
BENCHMARK(drawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
