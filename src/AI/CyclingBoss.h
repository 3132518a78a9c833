#pragma once

#include <cstddef>
#include <deque>

#include "AI/Boss.h"

namespace _AI {

// Fight times of recent hits on a boss, oldest first, and the burst they add up to.
class HitRecord {
public:
    static constexpr double WINDOW_MS = 5000.0;
    static constexpr std::size_t BURST = 20;

    // Appends a hit at fight time `now` and forgets those more than WINDOW_MS older.
    void record(double now);
    bool burst() const { return times_.size() >= BURST; }
    void clear() { times_.clear(); }
    std::size_t size() const { return times_.size(); }

private:
    std::deque<double> times_;
};

// A gunner boss that runs timed attack cycles in numbered attack states: a cycle timer restarted
// on every change of state and at the start of every cycle, a shot counter within the cycle, and
// a record of hits taken in the states that count them. Shots are enemy bullets.
class CyclingBoss : public Boss {
public:
    CyclingBoss(SpriteDefinition& definition, const _PHYSICS::PhysicalObject& prototype,
                float health, int scoreValue, int firstState, int shotAnimation);
    ~CyclingBoss() override;

    void setAttackState(int s);
    // Notes a hit at the current fight time, in the states that count hits.
    void recordHit();
    // One bullet from (x, y) along `direction`, shown with the boss's shot animation.
    void fire(float x, float y, const Vector3& direction);
    // Heard while the boss fires (played on, not restarted, so a stream sounds as one).
    virtual int shotSound() const { return NO_SOUND; }

    // Dying, the death sequence; otherwise the next attack state, then its behaviour.
    void think() override;

    int logState() const override { return attackState; }
    int logStep() const override { return shotCount; }

    // Shots and weapon shapes cost health and count as hits; no impact sound is played.
    void onType4(CollisionResult& contact) override;
    void onType20(CollisionResult& contact) override;
    void onType21(CollisionResult& contact) override;

    int attackState;
    int attackTimer;
    HitRecord hitTimes;
    bool restartPending = true;
    int shotCount = 0;

protected:
    virtual bool countsHitsIn(int s) const = 0;
    // The attack state to move to from the current one (the current one to stay).
    virtual int nextAttackState() = 0;
    // After a burst of hits, forgets them and answers `to`; otherwise answers `stay`.
    int afterBurst(int to, int stay);
    // At a pending restart: the cycle timer and the shot counter start over.
    void beginCycleIfPending();
    double cycleElapsed() const;

private:
    int shotAnimation_;
};

} // namespace _AI
