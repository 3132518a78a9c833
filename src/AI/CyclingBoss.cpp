/*
 * Runs the part shared by bosses that fire in timed cycles. Each think() asks the subclass for the
 * next attack state, switches if it differs, then lets act() play it. The cycle timer, shotCount
 * and restartPending together say where the cycle stands, and a change of state resets all three.
 * Hits taken in counting states gather in hitTimes until afterBurst() spends them.
 */
#include "AI/CyclingBoss.h"

#include "AI/AI.h"
#include "AI/Bullet.h"
#include "Game/Game.h"
#include "Time/TickTimer.h"

namespace _AI {

void HitRecord::record(double now) {
    times_.push_back(now);
    // Times arrive in ascending order, so trimming from the front is enough. With hits at 0 and
    // 1000, one at 5500 drops the first (5500 old) and keeps the second (4500 old).
    while (!times_.empty() && now - times_.front() > WINDOW_MS) {
        times_.pop_front();
    }
}

CyclingBoss::CyclingBoss(SpriteDefinition& definition, const _PHYSICS::PhysicalObject& prototype,
                         float health, int scoreValue, int firstState, int shotAnimation)
    : Boss(definition, prototype, health, scoreValue), attackState(firstState),
      attackTimer(gGame->mTickTimer->newHandle()), shotAnimation_(shotAnimation) {}

CyclingBoss::~CyclingBoss() {
    gGame->mTickTimer->releaseHandle(attackTimer);
}

void CyclingBoss::setAttackState(int s) {
    attackState = s;
    gGame->mTickTimer->restart(static_cast<unsigned>(attackTimer));
    restartPending = false;
    shotCount = 0;
}

void CyclingBoss::think() {
    if (state == STATE_DYING) {
        die();
        return;
    }
    const int n = nextAttackState();
    if (n != attackState) {
        setAttackState(n);
    }
    act();
}

int CyclingBoss::afterBurst(int to, int stay) {
    if (!hitTimes.burst()) {
        return stay;
    }
    // Without this the same twenty hits would trigger another change on the next call.
    hitTimes.clear();
    return to;
}

void CyclingBoss::recordHit() {
    if (countsHitsIn(attackState)) {
        // Fight time, not cycle time: attackTimer restarts with each cycle and would break the
        // ascending order that record() trims by.
        hitTimes.record(gGame->mTickTimer->elapsed(static_cast<unsigned>(fightTimer)));
    }
}

void CyclingBoss::fire(float x, float y, const Vector3& direction) {
    auto* bullet =
        new Bullet(gGame->getSpriteDefinition(AI::ENEMY_SHOT_DEFINITION), x, y, direction);
    bullet->setAnimation(shotAnimation_);
    gGame->addSprite(bullet);
    playSound(shotSound(), false);
}

void CyclingBoss::beginCycleIfPending() {
    if (restartPending) {
        gGame->mTickTimer->restart(static_cast<unsigned>(attackTimer));
        restartPending = false;
        shotCount = 0;
    }
}

double CyclingBoss::cycleElapsed() const {
    return gGame->mTickTimer->elapsed(static_cast<unsigned>(attackTimer));
}

void CyclingBoss::onType4(CollisionResult&) {
    adjustHealth(-1.0f);
    recordHit();
}

void CyclingBoss::onType20(CollisionResult&) {
    adjustHealth(-2.0f);
    recordHit();
}

void CyclingBoss::onType21(CollisionResult&) {
    adjustHealth(-1.0f);
    recordHit();
}

} // namespace _AI
