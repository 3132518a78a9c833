/*
 * Chooses and plays the Dread's five firing patterns. On each think() the base class calls
 * nextAttackState() and then act(), which fires until the pattern's shot count is reached and then
 * waits for the cycle to run out. The end of a cycle is passed on through restartPending: act()
 * sets it, and the next think() either changes state on it or starts the same pattern again.
 */
#include "AI/Dread.h"

#include <cstdlib>

#include "Game/Game.h"
#include "Player/Player.h"

namespace _AI {

namespace {

constexpr float kStreamDy = 250.0f;
constexpr float kAimedDy = 100.0f;
constexpr float kLowAimedDy = 60.0f;
constexpr double kPairWindowMs = 1000.0;

} // namespace

Dread::Dread(const _PHYSICS::PhysicalObject& at)
    : CyclingBoss(gGame->getSpriteDefinition(DEFINITION), at, HEALTH, SCORE, 0, SHOT_ANIMATION) {}

// Above 100 health it moves between 0 and 1, from 100 down it goes through 3 to 2, and from 50
// down 4 takes over. There 2 lasts a single think(), since its own threshold test sends it
// straight back to 4.
int Dread::nextAttackState() {
    const float h = getHealth();
    int n = attackState;
    switch (attackState) {
    case 0:
        // Health is tested before the burst, so a threshold wins when both are due.
        if (h <= FIRST_THRESHOLD) {
            n = 3;
        } else {
            n = afterBurst(1, n);
        }
        break;
    case 1:
        if (h <= FIRST_THRESHOLD) {
            n = 3;
        } else if (restartPending) {
            n = 0;
        }
        break;
    case 2:
        if (h <= SECOND_THRESHOLD) {
            n = 4;
        } else {
            n = afterBurst(4, n);
        }
        break;
    case 3:
        if (h <= SECOND_THRESHOLD) {
            n = 4;
        } else if (restartPending) {
            n = 2;
        }
        break;
    case 4:
        if (restartPending) {
            n = 2;
        }
        break;
    default:
        break;
    }
    return n;
}

void Dread::act() {
    // Matters when the state stays the same; a change has already cleared the flag in
    // setAttackState().
    beginCycleIfPending();
    switch (attackState) {
    case 0:
        if (shotCount < 15) {
            setAnimation(ANIM_STREAM);
            streamShot(10);
            ++shotCount;
        } else {
            setAnimation(ANIM_IDLE);
            // Measured from the start of the cycle, so the time spent firing is part of the 4000
            // ms.
            endCycleAfter(4000.0);
        }
        break;
    case 1:
        if (shotCount < 35) {
            setAnimation(ANIM_HEAVY);
            streamShot(100);
            streamShot(100);
            ++shotCount;
        } else {
            endCycleAfter(3000.0);
        }
        break;
    case 2:
        if (shotCount < 20) {
            setAnimation(ANIM_HEAVY);
            aimedShot(kAimedDy);
            ++shotCount;
        } else {
            setAnimation(ANIM_IDLE);
            endCycleAfter(3000.0);
        }
        break;
    case 3:
        // No minimum cycle length here: the call after the second shot ends the pattern.
        if (shotCount < 2) {
            aimedShot(kLowAimedDy);
            ++shotCount;
        } else {
            // Two low shots, then on to the next pattern. After a very long frame the pair's
            // window has passed; the cycle ends all the same so the Dread can never stall here.
            if (cycleElapsed() >= kPairWindowMs) {
                setAnimation(ANIM_IDLE);
            }
            restartPending = true;
            shotCount = 0;
        }
        break;
    case 4:
        if (shotCount < 10) {
            setAnimation(ANIM_HEAVY);
            aimedShot(kAimedDy);
            streamShot(100);
            streamShot(100);
            ++shotCount;
        } else {
            setAnimation(ANIM_IDLE);
            endCycleAfter(2000.0);
        }
        break;
    default:
        break;
    }
}

void Dread::endCycleAfter(double cycleMs) {
    if (cycleElapsed() > cycleMs) {
        restartPending = true;
        shotCount = 0;
    }
}

void Dread::streamShot(int spread) {
    const int r = std::rand() % spread;
    fire(position.x, position.y + kStreamDy + static_cast<float>(r), Vector3(-1.0f, 0.0f, 0.0f));
}

void Dread::aimedShot(float muzzleDy) {
    const Vector3& p = gGame->mPlayer->position;
    // The direction runs from the Dread's position, not from the muzzle, to a point 50 left of and
    // 75 above the player's position. From (500, 100) with the player at (200, 300) it is (-350,
    // 125).
    fire(position.x, position.y + muzzleDy,
         Vector3(p.x - 50.0f - position.x, p.y - 75.0f - position.y, 0.0f));
}

} // namespace _AI
