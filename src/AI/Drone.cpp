/*
 * Flies a drone that patrols or attacks according to its distance from the player. think() settles
 * the state and act() then calls track() or attack(), which steer by setting one velocity axis at
 * a time and leaving the other with KEEP. Both steer by the camera's edges, so the drone moves
 * along with the view.
 */
#include "AI/Drone.h"

#include "AI/AI.h"
#include "AI/Bullet.h"
#include "Game/Game.h"
#include "Graphics/Graphics.h"
#include "Time/TickTimer.h"

namespace _AI {

namespace {

int viewLeft() {
    return gGame->mGraphics != nullptr ? gGame->mGraphics->cameraLeft() : 0;
}

int viewTop() {
    return gGame->mGraphics != nullptr ? gGame->mGraphics->cameraTop() : 0;
}

} // namespace

Drone::Drone(const _PHYSICS::PhysicalObject& at)
    : Enemy(gGame->getSpriteDefinition(DEFINITION), at, HEALTH, SCORE) {
    setState(STATE_TRACK);
    setVelocity(-0.1f, 0.0f);
    facingRight = false;
}

void Drone::applyForces() {
    distanceCull();
}

void Drone::think() {
    const float s = squaredDistanceToPlayer();
    // Exactly 900 px away counts as engaged in both tests, so the state can't flicker at the
    // limit.
    if (state == STATE_ATTACK && s > ENGAGE_SQUARED) {
        setState(STATE_TRACK);
    } else if (state == STATE_TRACK && s <= ENGAGE_SQUARED) {
        setState(STATE_ATTACK);
    }
    act();
}

void Drone::track() {
    const float left = static_cast<float>(viewLeft());
    const float top = static_cast<float>(viewTop());
    // With the view starting at 0 it turns right below x 50 and left above 590; in between it
    // keeps its course.
    if (position.x < left + EDGE_MARGIN) {
        setVelocity(SPEED, KEEP);
    } else if (position.x > left + 640.0f - EDGE_MARGIN) {
        setVelocity(-SPEED, KEEP);
    }
    const float h = position.y - top;
    if (h > BAND) {
        // Above the camera top h is negative and so also below BAND; that case must come before
        // the last one, or the drone would stop out of view.
        setVelocity(KEEP, -SPEED);
    } else if (position.y < top) {
        setVelocity(KEEP, SPEED);
    } else if (h < BAND) {
        setVelocity(KEEP, 0.0f);
    }
}

void Drone::attack() {
    const float left = static_cast<float>(viewLeft());
    const float top = static_cast<float>(viewTop());
    const Vector3& player = playerPosition();
    // Near the top it dives, and it climbs once the player is higher; otherwise it keeps its
    // vertical speed.
    if (position.y - top < BAND) {
        setVelocity(KEEP, SPEED);
    } else if (player.y < position.y) {
        setVelocity(KEEP, -SPEED);
    }
    if (position.x < left + ATTACK_LEFT_MARGIN) {
        setVelocity(SPEED, KEEP);
    } else if (position.x > left + 640.0f - EDGE_MARGIN) {
        setVelocity(-SPEED, KEEP);
    }
    TickTimer& clock = *gGame->mTickTimer;
    // The timer restarts only with a shot. From (400, 20) at a player at (300, 200), the bullet
    // starts at (380, 60) with direction (-90, 220).
    if (clock.elapsed(static_cast<unsigned>(timer)) > FIRE_INTERVAL) {
        const float x = position.x;
        const float y = position.y;
        auto* bullet =
            new Bullet(gGame->getSpriteDefinition(AI::ENEMY_SHOT_DEFINITION), x - 20.0f, y + 40.0f,
                       Vector3(player.x + 10.0f - x, player.y + 40.0f - y, 0.0f));
        bullet->setAnimation(0);
        gGame->addSprite(bullet);
        playSound(SOUND_SHOT);
        clock.restart(static_cast<unsigned>(timer));
    }
}

} // namespace _AI
