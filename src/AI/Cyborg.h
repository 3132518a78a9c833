#pragma once

#include "AI/Enemy.h"

namespace _AI {

// The ground melee enemy: walks toward the player and, within reach, stands and swings its
// chainsaw on a fixed cadence. The harm is in its sprite's attack boxes.
class Cyborg : public Enemy {
public:
    static constexpr int DEFINITION = 1;
    static constexpr float HEALTH = 2.0f;
    static constexpr int SCORE = 2;
    static constexpr float REACH_SQUARED = 2209.0f; // 47 px
    // At most this much higher or lower than the cyborg, the player is in the saw's sweep.
    static constexpr float LEVEL_HEIGHT = 24.0f;
    static constexpr float WALK_SPEED = 0.3f;
    static constexpr double SWING_INTERVAL = 1300.0;
    static constexpr int ANIM_STANDING = 0;
    static constexpr int ANIM_SWING = 1;
    static constexpr int ANIM_WALKING = 2;
    static constexpr int SOUND_IDLE = 10;
    static constexpr int SOUND_BUZZ = 12;

    explicit Cyborg(const _PHYSICS::PhysicalObject& at);
    ~Cyborg() override;

    void think() override;
    void attack() override;
    void track() override;
    const char* logName() const override { return "cyborg"; }
};

} // namespace _AI
