#pragma once

#include "AI/Enemy.h"

namespace _AI {

// A walking gun: closes in on the player and, within 200 px, stands and fires straight ahead
// ten times a second.
class MobileTurret : public Enemy {
public:
    static constexpr int DEFINITION = 13;
    static constexpr float HEALTH = 10.0f;
    static constexpr int SCORE = 10;
    static constexpr float ENGAGE_SQUARED = 40000.0f; // 200 px
    static constexpr float WALK_SPEED = 0.3f;
    static constexpr double FIRE_INTERVAL = 100.0;
    static constexpr int SOUND_SHOT = 25; // at each shot
    static constexpr int ANIM_STANDING = 0;
    static constexpr int ANIM_FIRING = 1;
    static constexpr int ANIM_WALKING = 2;
    // The muzzle, mirrored to the left when facing left.
    static constexpr float MUZZLE_X = 20.0f;
    static constexpr float MUZZLE_Y = 10.0f;

    explicit MobileTurret(const _PHYSICS::PhysicalObject& at);

    void think() override;
    void attack() override;
    void track() override;
    const char* logName() const override { return "mobileturret"; }
};

} // namespace _AI
