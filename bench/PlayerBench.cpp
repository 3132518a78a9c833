// Cost of one physics step of a level-sized scene of play: the player running with a gun in
// hand, 10 pickups lying about, 20 shots in flight and 300 level boxes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AI/AI.h"
#include "AI/Bullet.h"
#include "Game/Game.h"
#include "Game/ItemManager.h"
#include "Content/SpriteDefinition.h"
#include "Graphics/Graphics.h"
#include "Item/Item.h"
#include "Physics/Physics.h"
#include "Platform/Clock.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace {

using _PHYSICS::BoundingBox;

SpriteDefinition definitionOf(const std::vector<BoundingBox>& boxes, int animations, int w, int h) {
    SpriteDefinition d;
    for (int a = 0; a < animations; ++a) {
        d.animations.push_back({{100.0f, _GRAPHICS::Image(0, 0, w, h, nullptr)}});
        d.boxes.push_back({boxes});
    }
    return d;
}

void playerSceneStep(benchmark::State& state) {
    Platform::ManualClock clock;
    TickTimer timer(clock);
    Game game;
    game.mTickTimer = &timer;
    Platform::Window window({true, Platform::DisplayMode::Windowed});
    Graphics graphics(window, game.mSprites);
    game.mGraphics = &graphics;
    Physics physics(game.mSprites);
    game.mPhysics = &physics;
    AI ai;
    game.mAI = &ai;
    ItemManager items;
    game.mItemManager = &items;
    SoundManager sound(window);
    game.mSoundManager = &sound;
    game.mState = Game::STATE_PLAYING;
    game.mLevel = 3; // no level exit by position

    for (int slot = 0; slot < SpriteDefinition::SLOT_COUNT; ++slot) {
        game.mSpriteDefinitions[static_cast<std::size_t>(slot)] =
            slot == 0 ? definitionOf({BoundingBox(3u, 0, 0, 32, 48), BoundingBox(9u, 4, 44, 24, 4)},
                                     4, 32, 48)
            : slot == 3 ? definitionOf({BoundingBox(4u, 0, 0, 8, 4)}, 4, 8, 4)
                        : definitionOf({}, 2, 40, 10);
    }

    // 300 boxes: floor strips every 200 px and walls and platforms between them.
    for (int i = 0; i < 100; ++i) {
        const int x = i * 200;
        physics.addBox(BoundingBox(1u, x, 400, 200, 20));
        physics.addBox(BoundingBox(2u, x + 60, 330, 60, 8));
        physics.addBox(BoundingBox(0u, x + 150, i % 4 == 0 ? 300 : 380, 20, 20));
    }
    physics.addBox(BoundingBox(0u, 100000, 0, 10, 10));
    physics.resetWindow(640);

    // 10 pickups out of the player's reach, so they are tested on every pass.
    const _GRAPHICS::Image picture(0, 0, 16, 16, nullptr);
    std::vector<std::unique_ptr<_ITEM::Item>> pickups;
    for (int i = 0; i < 10; ++i) {
        pickups.push_back(
            std::make_unique<_ITEM::Item>(BoundingBox(10u, 40 + 60 * i, 150, 16, 16),
                                          _GRAPHICS::Tile(40 + 60 * i, 150, &picture)));
        items.getItems().push_back(pickups.back().get());
    }

    _PLAYER::Player player(Vector3(300, 351, 0), game.getSpriteDefinition(0));
    game.mPlayer = &player;
    player.giveWeapon(_PLAYER::Player::KIND_SPREAD_SHOT, 0);
    player.currentWeapon = _PLAYER::Player::SPREAD_SHOT;
    game.mSprites.push_back(&player);

    // 20 shots crossing the screen above the floor; put back on their lines every step so that
    // the count stays the same.
    std::vector<std::unique_ptr<_AI::Bullet>> shots;
    for (int i = 0; i < 20; ++i) {
        shots.push_back(std::make_unique<_AI::Bullet>(game.getSpriteDefinition(3),
                                                      30.0f * i + 10.0f, 60.0f + 4.0f * i,
                                                      Vector3(i % 2 == 0 ? 1.0f : -1.0f, 0, 0)));
        game.mSprites.push_back(shots.back().get());
    }

    game.mFrameTime = 1000.0f / 60.0f;
    int iteration = 0;
    for (auto _ : state) {
        clock.advanceMs(1000.0 / 60.0);
        timer.update();
        player.accelerateX((iteration / 60) % 2 == 0 ? 0.15f : -0.15f);
        player.aim(Vector3(500, 200, 0));
        physics.step();
        for (int i = 0; i < 20; ++i) {
            shots[static_cast<std::size_t>(i)]->position =
                Vector3(30.0f * i + 10.0f, 60.0f + 4.0f * i, 0);
        }
        ++iteration;
    }
    game.mSprites.clear();
    game.mRemoveList.clear();
    items.getItems().clear();
    game.mPlayer = nullptr;
    state.SetLabel("player + weapon, 10 pickups, 20 shots, 300 boxes");
}
BENCHMARK(playerSceneStep)->Unit(benchmark::kMicrosecond);

} // namespace
