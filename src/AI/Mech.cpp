/*
 * Drives a boss by a numbered attack state: act() runs the routine of the current state, and
 * nextAttackState() works out from health and hits which state should follow. The attack routines
 * keep their progress in shotCount and in the time since the cycle began, and set restartPending
 * when done, so that the next act() can begin a new cycle before anything else.
 */
#include "AI/Mech.h"

#include "Game/Game.h"
#include "Graphics/Graphics.h"
#include "Player/Player.h"

namespace _AI {

namespace {

constexpr float kMuzzleDx = -2.0f;
constexpr float kFanMuzzleDy = 120.0f;
// Negative x is left, so a fan heads left whichever side the player is on.
constexpr float kFanReach = -638.0f;

} // namespace

Mech::Mech(const _PHYSICS::PhysicalObject& at)
    : CyclingBoss(gGame->getSpriteDefinition(DEFINITION), at, HEALTH, SCORE, ENTRANCE,
                  SHOT_ANIMATION) {
    playSound(SOUND_START);
}

void Mech::applyForces() {
    accelerateY(GRAVITY_STEP);
}

void Mech::turnCheck(float, float) {}

bool Mech::whollyInView() const {
    const Rectangle r = getRect();
    return gGame->mGraphics->outcode(r.left, r.top, r.right, r.bottom) == 0;
}

int Mech::nextAttackState() {
    // Health is tested before the burst of hits, and one call moves one step: at health 30, state
    // 0 gives 2, and state 2 then gives 4. State 5 has no case, so it stays.
    const float h = getHealth();
    int n = attackState;
    switch (attackState) {
    case 0:
        if (h <= FIRST_THRESHOLD) {
            n = 2;
        } else {
            n = afterBurst(1, n);
        }
        break;
    case 1:
        if (h <= FIRST_THRESHOLD) {
            n = 2;
        }
        break;
    case 2:
        if (h <= SECOND_THRESHOLD) {
            n = 4;
        } else {
            n = afterBurst(3, n);
        }
        break;
    case 3:
        if (h <= SECOND_THRESHOLD) {
            n = 4;
        }
        break;
    case 4:
        n = afterBurst(5, n);
        break;
    case ENTRANCE:
        if (whollyInView()) {
            n = 0;
        }
        break;
    default:
        break;
    }
    return n;
}

void Mech::act() {
    beginCycleIfPending();
    const _PLAYER::Player& player = *gGame->mPlayer;
    switch (attackState) {
    case ENTRANCE:
        returnToView(1.0f);
        break;
    case 0:
        aimedBursts(player.position + player.currentImage().center, 4000.0);
        break;
    case 1:
        advanceAndFan();
        break;
    case 2:
        aimedBursts(player.position + Vector3(0.0f, 30.0f, 0.0f), 3000.0);
        break;
    case 3:
        if (shotCount == 0) {
            stop();
            // Six heights about 96 px apart spread the shots from 0 to 479, once per cycle.
            fan({0.0f, 95.0f, 191.0f, 287.0f, 383.0f, 479.0f});
            shotCount = 1;
        } else if (cycleElapsed() > 2000.0) {
            shotCount = 0;
            restartPending = true;
        }
        break;
    case 4:
        aimedBursts(player.position + Vector3(0.0f, 30.0f, 0.0f), 1000.0);
        break;
    case 5:
        dash();
        break;
    default:
        break;
    }
}

// Three shots on three consecutive frames, then a wait until the cycle's end.
void Mech::aimedBursts(const Vector3& target, double cycleMs) {
    // The count runs from 0 to 3, one shot a call; act() passes a fresh target each time, so the
    // three shots follow a moving player.
    if (shotCount <= 2) {
        ++shotCount;
        const float x = position.x + kMuzzleDx;
        const float y = position.y;
        fire(x, y, Vector3(target.x - x, target.y - y, 0.0f));
    } else if (cycleElapsed() > cycleMs) {
        restartPending = true;
    }
}

void Mech::fan(std::initializer_list<float> heights) {
    const float x = position.x + kMuzzleDx;
    const float y = position.y + kFanMuzzleDy;
    for (float yk : heights) {
        fire(x, y, Vector3(kFanReach, yk - position.y, 0.0f));
    }
}

void Mech::advanceAndFan() {
    switch (shotCount) {
    case 0:
        stop();
        fan({0.0f, 220.0f, 479.0f});
        shotCount = 1;
        break;
    case 1: {
        const float c = position.x + currentImage().center.x;
        const float left = static_cast<float>(gGame->mGraphics->cameraLeft());
        // The walk left ends when the boss's centre reaches the middle of the 640 px view: with
        // the camera at 1000, at x 1320 or less. After the second fan it walks right until part of
        // it is out of view.
        if (c > left + 320.0f) {
            setVelocity(-WALK_SPEED, KEEP);
        } else {
            stop();
            fan({0.0f, 220.0f, 479.0f});
            shotCount = 2;
        }
        break;
    }
    default:
        if (!whollyInView()) {
            shotCount = 0;
            restartPending = true;
        } else {
            setVelocity(WALK_SPEED, KEEP);
        }
        break;
    }
}

void Mech::dash() {
    const double t = cycleElapsed();
    // The dash pushes left during the first second and right during the third, and stands still in
    // the second and fourth: 2500 ms pushes right, 3500 ms stops, 4000 ms asks for a new cycle.
    if (t < 1000.0 || (t >= 2000.0 && t < 3000.0)) {
        const float push = t < 1000.0 ? -DASH_STEP : DASH_STEP;
        if (whollyInView()) {
            accelerateX(push);
        } else {
            returnToView(DASH_STEP);
        }
    } else if (t < 4000.0) {
        stop();
    } else {
        restartPending = true;
    }
}

} // namespace _AI
