/*
 * Runs a gun that stays in place, turning toward the player between shots. think() chooses by the
 * stopwatch alone: attack() restarts it, so the calls that follow go to track() until the interval
 * has passed again. A shot leaves along the direction track() last set.
 */
#include "AI/WallTurret.h"

#include "AI/AI.h"
#include "AI/Bullet.h"
#include "Game/Game.h"
#include "Graphics/Matrix.h"
#include "Player/Player.h"
#include "Time/TickTimer.h"

namespace _AI {

namespace {

// A sprite's centre: its position plus the centre of its current frame.
Vector3 centreOf(const _SPRITE::Sprite& sprite) {
    return sprite.position + sprite.currentImage().center;
}

} // namespace

WallTurret::WallTurret(const _PHYSICS::PhysicalObject& at)
    : Enemy(gGame->getSpriteDefinition(DEFINITION), at, HEALTH, SCORE) {
    setState(STATE_TRACK);
    setVelocity(0.0f, 0.0f);
    facingRight = true;
}

Vector3 WallTurret::centre() const {
    return centreOf(*this);
}

void WallTurret::applyForces() {
    if (gGame->mPlayer == nullptr) {
        return;
    }
    const Vector3 toVarnak = centreOf(*gGame->mPlayer) - centre();
    // Squared lengths are compared, which spares a square root: 1920 * 1920 = 3686400.
    if (toVarnak.x * toVarnak.x + toVarnak.y * toVarnak.y > CULL_SQUARED) {
        gGame->mAI->removeEnemy(this);
    }
}

void WallTurret::think() {
    if (gGame->mTickTimer->elapsed(static_cast<unsigned>(timer)) >= FIRE_INTERVAL) {
        setState(STATE_ATTACK);
    } else {
        setState(STATE_TRACK);
    }
    act();
}

void WallTurret::track() {
    if (gGame->mPlayer == nullptr) {
        return;
    }
    const Vector3 at = position + WALL_TURRET_PIVOT;
    Vector3 d = centreOf(*gGame->mPlayer) - at;
    // The y axis is flipped for setDirection(), and attack() flips it back to place the shot.
    d.y = -d.y;
    setDirection(d);
}

void WallTurret::attack() {
    gGame->mTickTimer->restart(static_cast<unsigned>(timer));
    setAnimation(ANIM_FIRING);
    const _GRAPHICS::Matrix rotation = scale * local;
    // The first matrix column is the barrel's direction. Unturned and at scale 1 it is (1, 0), so
    // dir is (48, 0): the shot starts 48 px right of the pivot and gets that same vector as its
    // direction.
    Vector3 dir(BARREL_LENGTH * rotation.m[0][0], BARREL_LENGTH * rotation.m[1][0], 0.0f);
    dir.y = -dir.y;
    auto* bullet = new Bullet(gGame->getSpriteDefinition(AI::ENEMY_SHOT_DEFINITION),
                              position.x + WALL_TURRET_PIVOT.x + dir.x,
                              position.y + WALL_TURRET_PIVOT.y + dir.y, dir);
    bullet->setAnimation(0);
    gGame->addSprite(bullet);
    if (inView()) {
        playSound(SOUND_SHOT);
    }
    resetAnimation();
    setAnimation(ANIM_FIRING);
}

} // namespace _AI
