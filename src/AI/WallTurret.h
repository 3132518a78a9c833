#pragma once

#include "AI/Enemy.h"

namespace _AI {

// A gun fixed to a wall: turns its barrel toward the player every frame and fires along it
// every half second, wherever the player is, until the player is more than 1920 px away.
class WallTurret : public Enemy {
public:
    static constexpr int DEFINITION = 14;
    static constexpr float HEALTH = 20.0f;
    static constexpr int SCORE = 20;
    static constexpr double FIRE_INTERVAL = 500.0;
    static constexpr float CULL_SQUARED = 3686400.0f; // 1920 px
    static constexpr float BARREL_LENGTH = 48.0f;
    static constexpr int ANIM_FIRING = 1;
    // Heard at each shot while the turret is in view (it fires from far off screen too).
    static constexpr int SOUND_SHOT = 26;

    explicit WallTurret(const _PHYSICS::PhysicalObject& at);

    // Its own cull only: the turret neither falls nor slows.
    void applyForces() override;
    // A wall turret never mirrors.
    void flip() override {}
    // It turns about its pivot.
    const Vector3* getDrawCenter() const override { return &WALL_TURRET_PIVOT; }

    void think() override;
    void attack() override;
    void track() override;
    const char* logName() const override { return "wallturret"; }

private:
    Vector3 centre() const;
};

} // namespace _AI
