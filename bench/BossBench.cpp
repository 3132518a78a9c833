// Cost of one whole simulation step (input, AI, physics, sprite changes) during the Dread's
// heaviest stream: 35 frames of two bullets each, with every bullet still in flight.
#include <benchmark/benchmark.h>

#include <vector>

#include "AI/AI.h"
#include "AI/Dread.h"
#include "BenchWorld.h"
#include "Game/Game.h"
#include "Game/Input.h"
#include "Content/SpriteDefinition.h"
#include "Graphics/Graphics.h"
#include "Physics/PhysicalObject.h"
#include "Physics/Physics.h"
#include "Platform/Clock.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Time/TickTimer.h"

namespace {

using _PHYSICS::BoundingBox;

// Measures one step by building a small world by hand: each service is a local whose address is
// set in game before anything uses it. Every iteration brings in a fresh Dread, plays 34 steps
// with the timer paused, times one more and then clears the arena, so the iterations start alike.
void dreadHeavyStreamStep(benchmark::State& state) {
    Platform::Window window({true, Platform::DisplayMode::Windowed});
    Platform::ManualClock clock;
    TickTimer timer(clock);
    Game game;
    game.mTickTimer = &timer;
    Graphics graphics(window, game.mSprites);
    game.mGraphics = &graphics;
    Physics physics(game.mSprites);
    game.mPhysics = &physics;
    AI ai;
    game.mAI = &ai;
    Input input(window, nullptr);
    game.mInput = &input;
    game.mState = Game::STATE_PLAYING;
    game.mLevel = 2;

    // The arena's geometry and a level's worth of boxes around it.
    benchworld::addLevelGeometry(physics, 2150);
    benchworld::define(game.getSpriteDefinition(0), 4, 32, 48,
                       {BoundingBox(3u, 0, 0, 32, 48), BoundingBox(9u, 4, 44, 24, 4)});
    benchworld::define(game.getSpriteDefinition(4), 1, 8, 8, {BoundingBox(25u, 0, 0, 8, 8)});
    benchworld::define(game.getSpriteDefinition(8), 5, 100, 400, {BoundingBox(6u, 0, 0, 100, 400)});

    // The body is 48 px high, so y 2102 puts the feet at 2102 + 48 = 2150, exactly on the floor
    // strips.
    auto* player = new _PLAYER::Player(Vector3(100.0f, 2102.0f, 0.0f), game.getSpriteDefinition(0));
    player->godMode = true;
    game.mPlayer = player;
    game.addSprite(player);
    game.applySpriteChanges();
    input.initCursor();

    const double frameMs = 1000.0 / 60.0;
    // The clock must move before the timer reads it, and sprite changes come last so that what the
    // AI and physics add or remove is in the list for the next step.
    auto step = [&] {
        clock.advanceMs(frameMs);
        timer.update();
        game.mFrameTime = static_cast<float>(frameMs);
        input.update();
        ai.update();
        physics.step();
        game.applySpriteChanges();
    };
    std::size_t sprites = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* dread = new _AI::Dread(_PHYSICS::PhysicalObject(560.0f, 1750.0f));
        ai.addEnemy(dread);
        dread->setAttackState(1);
        game.applySpriteChanges();
        // 34 steps at two bullets each leave 68 in flight; the timed step adds the last two.
        for (int i = 0; i < 34; ++i) {
            step();
        }
        state.ResumeTiming();
        step(); // the 35th volley: all 70 bullets in flight
        state.PauseTiming();
        sprites += game.mSprites.size();
        ai.removeEnemy(dread);
        // The list is walked while removals are requested, so removeSprite must leave mSprites
        // alone until applySpriteChanges. The Dread is skipped because removeEnemy has just dealt
        // with it.
        for (_SPRITE::Sprite* s : game.mSprites) {
            if (s != player && s != dread) {
                game.removeSprite(s);
            }
        }
        game.applySpriteChanges();
        ai.update();
        state.ResumeTiming();
    }
    state.counters["sprites"] =
        static_cast<double>(sprites) / static_cast<double>(state.iterations());

    game.mSprites.clear();
    delete player;
}
BENCHMARK(dreadHeavyStreamStep)->Unit(benchmark::kMicrosecond);

} // namespace
