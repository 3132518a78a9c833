#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "AI/AI.h"
#include "Game/Game.h"
#include "Game/ItemManager.h"
#include "Graphics/Graphics.h"
#include "Physics/Physics.h"
#include "Platform/Clock.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"
#include "Sprite/SpriteFixture.h"
#include "Time/TickTimer.h"

namespace playertest {

using _PHYSICS::BoundingBox;

// The objects the player reaches through the game, wired as the entry point does, on a manual
// clock and a headless window. Every sprite definition the player and its weapons use has
// animations 0 to 3; the player's carry a body box (type 3) and a feet box (type 9).
class PlayerWorld : public ::testing::Test {
protected:
    PlayerWorld() {
        timer_.emplace(clock);
        game.mTickTimer = &*timer_;
        graphics_.emplace(window, game.mSprites);
        game.mGraphics = &*graphics_;
        game.mPhysics = &physics;
        game.mAI = &ai;
        game.mItemManager = &items;
        game.mSoundManager = &sound;
        game.mState = Game::STATE_PLAYING;
        game.mLevel = 1;
        // HUD image 4 is the health fill.
        for (int i = 0; i < 8; ++i) {
            graphics_->hudImages.emplace_back(0, 0, 162, 10, nullptr);
        }
        for (int slot = 0; slot < SpriteDefinition::SLOT_COUNT; ++slot) {
            const std::vector<BoundingBox> boxes =
                slot == 0 ? std::vector<BoundingBox>{BoundingBox(3, 0, 0, 32, 48),
                                                     BoundingBox(9, 4, 44, 24, 4)}
                          : std::vector<BoundingBox>{BoundingBox(slot == 3 ? 4 : 5, 0, 0, 8, 8)};
            game.mSpriteDefinitions[static_cast<std::size_t>(slot)] =
                spritetest::makeDefinition({boxes, boxes, boxes, boxes}, 2);
        }
        advance(1.0);
        player_.emplace(Vector3(300, 250, 0), game.getSpriteDefinition(0));
        game.mPlayer = &*player_;
        _PLAYER::activeHand = &handLeft;
    }

    // Bullets the weapons queued are the game's to delete once removed; delete the rest here.
    ~PlayerWorld() override {
        std::set<_SPRITE::Sprite*> heap;
        for (auto* s : game.mAddList) {
            heap.insert(s);
        }
        for (auto* s : game.mSprites) {
            heap.insert(s);
        }
        for (auto* s : game.mRemoveList) {
            heap.erase(s);
        }
        heap.erase(&*player_);
        game.mAddList.clear();
        game.mSprites.clear();
        for (auto* s : heap) {
            delete s;
        }
        game.applySpriteChanges();
        game.mPlayer = nullptr;
        player_.reset();
    }

    // Moves virtual time on and takes the pass's sample (running due tasks).
    void advance(double ms) {
        clock.advanceMs(ms);
        timer_->update();
    }
    // One simulation step: frame time, physics, queued changes.
    void step(double ms = 1000.0 / 60.0) {
        advance(ms);
        game.mFrameTime = static_cast<float>(ms);
        physics.step();
        game.applySpriteChanges();
    }
    void level(const std::vector<BoundingBox>& boxes) {
        physics.clearBoxes();
        for (const auto& b : boxes) {
            physics.addBox(b);
        }
        // A final box far away: the last box never enters the window.
        physics.addBox(BoundingBox(0, 100000, 0, 1, 1));
        physics.resetWindow(640);
    }
    _PLAYER::Player& player() { return *player_; }
    TickTimer& timer() { return *timer_; }
    Graphics& graphics() { return *graphics_; }
    // Queued and live sprites other than the player.
    std::vector<_SPRITE::Sprite*> shots() {
        std::vector<_SPRITE::Sprite*> out;
        for (auto* s : game.mSprites) {
            if (s != &*player_) {
                out.push_back(s);
            }
        }
        for (auto* s : game.mAddList) {
            out.push_back(s);
        }
        return out;
    }

    Platform::ManualClock clock;
    std::optional<TickTimer> timer_;
    Game game;
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    std::optional<Graphics> graphics_;
    Physics physics{game.mSprites};
    AI ai;
    ItemManager items;
    SoundManager sound{window};
    std::optional<_PLAYER::Player> player_;
};

} // namespace playertest
