#pragma once

#include "AI/CyclingBoss.h"

namespace _AI {

// The boss of level 2: a stationary gun platform cycling five firing patterns of streams and
// aimed shots; it changes pattern at each cycle's end, below 100 and 50 health, and after a
// burst of hits.
class Dread : public CyclingBoss {
public:
    static constexpr int DEFINITION = 8;
    static constexpr float HEALTH = 200.0f;
    static constexpr int SCORE = 200;
    static constexpr float FIRST_THRESHOLD = 100.0f;
    static constexpr float SECOND_THRESHOLD = 50.0f;
    static constexpr int SHOT_ANIMATION = 0;
    static constexpr int ANIM_IDLE = 0;
    static constexpr int ANIM_STREAM = 1;
    static constexpr int ANIM_HEAVY = 3;

    explicit Dread(const _PHYSICS::PhysicalObject& at);

    // It never moves: no gravity, no drag, no distance cull.
    void applyForces() override {}
    void act() override;
    void attack() override {}
    void track() override {}
    const char* logName() const override { return "dread"; }
    // Its streams sound as the gatling gun; it goes out with the second big explosion.
    static constexpr int SOUND_GATLING = 20;
    static constexpr int SOUND_DEATH = 34;
    int shotSound() const override { return SOUND_GATLING; }
    int deathSound() const override { return SOUND_DEATH; }

protected:
    int nextAttackState() override;
    bool countsHitsIn(int s) const override { return s == 0 || s == 2; }

private:
    // One bullet flying left from y + 250 + r, r drawn from 0 to spread - 1.
    void streamShot(int spread);
    void aimedShot(float muzzleDy);
    // Ends the cycle once the pattern's cycle length has passed.
    void endCycleAfter(double cycleMs);
};

} // namespace _AI
