#pragma once

#include "AI/CyclingBoss.h"

namespace _AI {

// The boss of level 1: walks into view, then cycles aimed bursts, fans and dashes; it moves on to
// the next attack state when its health falls below 75 and 37, or after a burst of hits.
class Mech : public CyclingBoss {
public:
    static constexpr int DEFINITION = 5;
    static constexpr float HEALTH = 150.0f;
    static constexpr int SCORE = 200;
    static constexpr float FIRST_THRESHOLD = 75.0f;
    static constexpr float SECOND_THRESHOLD = 37.0f;
    static constexpr float GRAVITY_STEP = 1.0f / 15.0f;
    static constexpr int SHOT_ANIMATION = 1;
    static constexpr int ENTRANCE = 6;
    static constexpr int SOUND_START = 7; // "mech start", as it arrives
    static constexpr float WALK_SPEED = 0.1f;
    static constexpr float DASH_STEP = 1.0f / 6.0f;

    explicit Mech(const _PHYSICS::PhysicalObject& at);

    // Its own gravity step, in every state, with no drag and no distance cull.
    void applyForces() override;
    // The Mech never turns by itself.
    void turnCheck(float dx, float dy) override;
    void act() override;
    void attack() override {}
    void track() override {}
    const char* logName() const override { return "mech"; }

protected:
    int nextAttackState() override;
    bool countsHitsIn(int s) const override { return s == 0 || s == 2 || s == 4; }

private:
    bool whollyInView() const;
    void aimedBursts(const Vector3& target, double cycleMs);
    void fan(std::initializer_list<float> heights);
    void advanceAndFan();
    void dash();
};

} // namespace _AI
