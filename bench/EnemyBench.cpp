// Cost of one simulation step with 5, 20 and 60 live enemies fighting the player on a
// level-sized box set: the AI's decisions, the physics step and the sprite changes, with the
// share of the AI and of the physics reported separately.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "AI/AI.h"
#include "AI/Cyborg.h"
#include "AI/Drone.h"
#include "AI/MobileTurret.h"
#include "AI/WallTurret.h"
#include "BenchWorld.h"
#include "Game/Game.h"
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
using Clock = std::chrono::steady_clock;

void enemyStep(benchmark::State& state) {
    const int enemyCount = static_cast<int>(state.range(0));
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
    game.mState = Game::STATE_PLAYING;
    game.mLevel = 1;

    // A level's worth of geometry: floor strips, walls and platforms over 10000 px.
    benchworld::addLevelGeometry(physics, 400);

    const BoundingBox body(6u, 0, 0, 32, 48);
    benchworld::define(game.getSpriteDefinition(0), 4, 32, 48,
                       {BoundingBox(3u, 0, 0, 32, 48), BoundingBox(9u, 4, 44, 24, 4)});
    benchworld::define(game.getSpriteDefinition(1), 4, 32, 48,
                       {body, BoundingBox(24u, -16, 10, 16, 20)});
    benchworld::define(game.getSpriteDefinition(2), 2, 32, 32, {BoundingBox(6u, 0, 0, 32, 32)});
    benchworld::define(game.getSpriteDefinition(4), 2, 8, 8, {BoundingBox(25u, 0, 0, 8, 8)});
    benchworld::define(game.getSpriteDefinition(13), 4, 40, 40, {BoundingBox(6u, 0, 0, 40, 40)});
    benchworld::define(game.getSpriteDefinition(14), 3, 54, 50, {body});

    auto* player = new _PLAYER::Player(Vector3(300.0f, 250.0f, 0.0f), game.getSpriteDefinition(0));
    player->godMode = true; // the fight goes on however much it hurts
    game.mPlayer = player;
    game.addSprite(player);
    // The enemies in and around the view, a mix of the four kinds.
    for (int i = 0; i < enemyCount; ++i) {
        const float x = static_cast<float>(20 + (i * 53) % 600);
        _AI::Enemy* e = nullptr;
        switch (i % 4) {
        case 0:
            e = new _AI::Cyborg(_PHYSICS::PhysicalObject(x, 340.0f));
            break;
        case 1:
            e = new _AI::Drone(_PHYSICS::PhysicalObject(x, 20.0f + static_cast<float>(i % 7)));
            break;
        case 2:
            e = new _AI::WallTurret(_PHYSICS::PhysicalObject(x, 100.0f));
            break;
        default:
            e = new _AI::MobileTurret(_PHYSICS::PhysicalObject(x, 350.0f));
            break;
        }
        ai.addEnemy(e);
    }
    game.applySpriteChanges();

    const double frameMs = 1000.0 / 60.0;
    auto step = [&](Clock::duration* aiTime, Clock::duration* physicsTime) {
        clock.advanceMs(frameMs);
        timer.update();
        game.mFrameTime = static_cast<float>(frameMs);
        const auto t0 = Clock::now();
        ai.update();
        const auto t1 = Clock::now();
        physics.step();
        const auto t2 = Clock::now();
        game.applySpriteChanges();
        if (aiTime != nullptr) {
            *aiTime += t1 - t0;
            *physicsTime += t2 - t1;
        }
    };
    // Two seconds of fighting first, so that shots are flying in their usual numbers.
    for (int i = 0; i < 120; ++i) {
        step(nullptr, nullptr);
    }
    Clock::duration aiTime{}, physicsTime{};
    std::size_t sprites = 0;
    for (auto _ : state) {
        step(&aiTime, &physicsTime);
        sprites += game.mSprites.size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ai_us"] = std::chrono::duration<double, std::micro>(aiTime).count() / n;
    state.counters["physics_us"] =
        std::chrono::duration<double, std::micro>(physicsTime).count() / n;
    state.counters["sprites"] = static_cast<double>(sprites) / n;
    state.counters["enemies"] = static_cast<double>(ai.enemies.size());
    state.SetLabel(std::to_string(enemyCount) + " enemies");

    for (_SPRITE::Sprite* s : game.mSprites) {
        if (s != player) {
            game.removeSprite(s);
        }
    }
    game.applySpriteChanges();
    game.mSprites.clear();
    delete player;
}
BENCHMARK(enemyStep)->Arg(5)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace
