#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "AI/AI.h"
#include "AI/Boss.h"
#include "AI/Enemy.h"
#include "Game/Game.h"
#include "Content/SpriteDefinition.h"
#include "Graphics/Graphics.h"
#include "Physics/BoundingBox.h"
#include "Physics/Physics.h"
#include "Platform/Clock.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"
#include "support/BossArena.h"

namespace aitest {

// `count` animations of `frames` frames each (32 x 48, `delay` ms a frame), every frame carrying
// the given boxes.
inline void define(SpriteDefinition& d, int count, const std::vector<_PHYSICS::BoundingBox>& boxes,
                   int frames = 1, float delay = 100.0f) {
    d.animations.clear();
    d.boxes.clear();
    for (int a = 0; a < count; ++a) {
        auto& animation = d.animations.emplace_back();
        auto& perFrame = d.boxes.emplace_back();
        for (int f = 0; f < frames; ++f) {
            animation.push_back({delay, _GRAPHICS::Image(0, 0, 32, 48, nullptr)});
            perFrame.push_back(boxes);
        }
    }
}

// The smallest boss: it stands still and decides nothing.
class TestBoss : public _AI::Boss {
public:
    explicit TestBoss(float health)
        : Boss(gGame->getSpriteDefinition(5), _PHYSICS::PhysicalObject(100.0f, 100.0f), health,
               200) {}
    void think() override { act(); }
    void attack() override {}
    void track() override {}
    void act() override {
        if (state == STATE_DYING) {
            die();
        }
    }
    const char* logName() const override { return "testboss"; }
};

// The long-lived objects wired as the entry point does, on a manual clock, with a player and
// enemy definitions whose bodies (type 6) take the player's attacks.
class AIWorld : public ::testing::Test {
protected:
    static constexpr double FRAME_MS = 20.0;

    AIWorld() {
        game.mTickTimer = &timer;
        game.mGraphics = &graphics;
        game.mPhysics = &physics;
        game.mAI = &ai;
        game.mSoundManager = &sound;
        game.mState = Game::STATE_PLAYING;
        game.mLevel = 1;
        define(game.getSpriteDefinition(0), 4, {_PHYSICS::BoundingBox(3, 0, 0, 32, 48)});
        const std::vector<_PHYSICS::BoundingBox> body{_PHYSICS::BoundingBox(6, 0, 0, 32, 48)};
        define(game.getSpriteDefinition(1), 4, body, 3); // cyborg: stand, swing, walk, dying
        define(game.getSpriteDefinition(2), 2, body, 3); // drone: flying, dying
        define(game.getSpriteDefinition(4), 1, {_PHYSICS::BoundingBox(24, 0, 0, 8, 8)});
        define(game.getSpriteDefinition(13), 4, body, 3); // mobile turret
        define(game.getSpriteDefinition(14), 3, body, 3); // wall turret
        player = new _PLAYER::Player(Vector3(300.0f, 250.0f, 0.0f), game.getSpriteDefinition(0));
        game.mPlayer = player;
        game.addSprite(player);
        game.applySpriteChanges();
    }

    // Every actor but the player leaves while the subsystems still exist.
    ~AIWorld() override {
        game.applySpriteChanges();
        for (_SPRITE::Sprite* s : game.mSprites) {
            if (s != player) {
                game.removeSprite(s);
            }
        }
        game.applySpriteChanges();
        game.mSprites.clear();
        delete player;
        game.mPlayer = nullptr;
    }

    // Advances the clock and takes the pass's sample (running due tasks).
    void advance(double ms) {
        clock.advanceMs(ms);
        timer.update();
    }
    // Puts the camera's top-left corner at (left, top).
    void moveCamera(int left, int top) {
        graphics.mainLayer.scroll(left - graphics.cameraLeft());
        graphics.scrollY = top;
    }
    // One simulation step as the main loop runs it.
    void frame(double ms = FRAME_MS) {
        advance(ms);
        game.mFrameTime = static_cast<float>(ms);
        ai.update();
        physics.step();
        game.applySpriteChanges();
    }
    // Builds an enemy and makes it live, as a spawn does.
    template <class Kind> Kind* spawn(float x, float y) {
        auto* e = new Kind(_PHYSICS::PhysicalObject(x, y));
        ai.addEnemy(e);
        game.applySpriteChanges();
        return e;
    }
    // Live sprites made from a definition slot.
    std::vector<_SPRITE::Sprite*> spritesOf(int slot) {
        std::vector<_SPRITE::Sprite*> found;
        for (_SPRITE::Sprite* s : game.mSprites) {
            if (&s->definition == &game.getSpriteDefinition(slot) && !s->removed) {
                found.push_back(s);
            }
        }
        return found;
    }
    bool isLive(const _AI::Enemy* e) const {
        for (const _AI::Enemy* x : ai.enemies) {
            if (x == e) {
                return true;
            }
        }
        return false;
    }

    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    Platform::ManualClock clock;
    TickTimer timer{clock};
    Game game;
    Graphics graphics{window, game.mSprites};
    Physics physics{game.mSprites};
    AI ai;
    SoundManager sound{window};
    _PLAYER::Player* player = nullptr;
};

} // namespace aitest
