#pragma once

#include "AI/Boss.h"
#include "AI/BossShot.h"

namespace _AI {

// The boss of level 1: walks into view, then cycles aimed bursts, fans and dashes; it moves on to
// the next attack state when its health falls below 75 and 37, or after a burst of hits.
class Mech : public Boss {
public:
    static constexpr int DEFINITION = 5;
    static constexpr float HEALTH = 150.0f;
    static constexpr int SCORE = 200;
    static constexpr float FIRST_THRESHOLD = 75.0f;
    static constexpr float SECOND_THRESHOLD = 37.0f;
    static constexpr float GRAVITY_STEP = 1.0f / 15.0f;
    static constexpr int SHOT_ANIMATION = 1;
    static constexpr int ENTRANCE = 6;
    static constexpr float WALK_SPEED = 0.1f;
    static constexpr float DASH_STEP = 1.0f / 6.0f;

    explicit Mech(const _PHYSICS::PhysicalObject& at);
    ~Mech() override;

    void setAttackState(int s);
    void recordHit();
    void fire(float x, float y, const Vector3& direction);

    // Its own gravity step, in every state, with no drag and no distance cull.
    void applyForces() override;
    // The Mech never turns by itself.
    void turnCheck(float dx, float dy) override;
    void think() override;
    void act() override;
    void attack() override {}
    void track() override {}
    const char* logName() const override { return "mech"; }
    int logState() const override { return attackState; }
    int logStep() const override { return shotCount; }

    void onType4(CollisionResult& contact) override;
    void onType20(CollisionResult& contact) override;
    void onType21(CollisionResult& contact) override;

    int attackState = ENTRANCE;
    int attackTimer;
    HitRecord hitTimes;
    bool restartPending = true;
    int shotCount = 0;

private:
    bool whollyInView() const;
    void aimedBursts(const Vector3& target, double cycleMs);
    void fan(std::initializer_list<float> heights);
    void advanceAndFan();
    void dash();
};

} // namespace _AI
