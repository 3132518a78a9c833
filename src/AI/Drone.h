#pragma once

#include "AI/Enemy.h"

namespace _AI {

// The flying enemy: no gravity, patrols along the top of the view and, with the player within
// 900 px, follows the player's height and fires an aimed shot every 1.2 s.
class Drone : public Enemy {
public:
    static constexpr int DEFINITION = 2;
    static constexpr float HEALTH = 1.0f;
    static constexpr int SCORE = 3;
    static constexpr float ENGAGE_SQUARED = 810000.0f; // 900 px
    static constexpr float SPEED = 0.2f;
    static constexpr double FIRE_INTERVAL = 1200.0;
    static constexpr int SOUND_SHOT = 25; // at each shot
    // How far below the camera top the patrol flies.
    static constexpr float BAND = 10.0f;
    static constexpr float EDGE_MARGIN = 50.0f;
    static constexpr float ATTACK_LEFT_MARGIN = 5.0f;

    explicit Drone(const _PHYSICS::PhysicalObject& at);

    // The distance cull only: no gravity, no drag.
    void applyForces() override;
    void think() override;
    void attack() override;
    void track() override;
    const char* logName() const override { return "drone"; }
};

} // namespace _AI
