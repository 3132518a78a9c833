#pragma once

#include <vector>

#include "Game/Game.h"
#include "Content/SpriteDefinition.h"
#include "Physics/BoundingBox.h"
#include "Physics/Physics.h"
#include "Platform/Clock.h"
#include "Time/TickTimer.h"

namespace spritetest {

// A world as the entry point builds it, on a manual clock. Member order matters: the game
// deletes removed sprites on destruction, and their animations give handles back to the timer.
struct World {
    Platform::ManualClock clock;
    TickTimer timer{clock};
    Game game;
    Physics physics{game.mSprites};

    World() {
        game.mTickTimer = &timer;
        game.mPhysics = &physics;
        game.mState = Game::STATE_PLAYING;
    }

    // Advances the clock by one frame and sets the game's frame time, as the main loop does.
    void tick(double ms) {
        clock.advanceMs(ms);
        timer.update();
        game.mFrameTime = static_cast<float>(ms);
    }
};

// One animation per entry of `frameBoxes`, each of `frames` frames of the given size and delay;
// every frame of animation a carries frameBoxes[a].
inline SpriteDefinition
makeDefinition(const std::vector<std::vector<_PHYSICS::BoundingBox>>& frameBoxes, int frames = 1,
               int width = 32, int height = 48, float delay = 100.0f) {
    SpriteDefinition definition;
    for (const auto& boxes : frameBoxes) {
        std::vector<_GRAPHICS::AnimationFrame> animation;
        std::vector<std::vector<_PHYSICS::BoundingBox>> perFrame;
        for (int f = 0; f < frames; ++f) {
            animation.push_back({delay, _GRAPHICS::Image(0, 0, width, height, nullptr)});
            perFrame.push_back(boxes);
        }
        definition.animations.push_back(animation);
        definition.boxes.push_back(perFrame);
    }
    return definition;
}

} // namespace spritetest
