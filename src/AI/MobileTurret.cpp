/*
 * Runs an enemy that walks toward the player until it is near enough, then stands and shoots
 * level. think() picks the state from the squared distance, and act() then calls track() or
 * attack().
 */
#include "AI/MobileTurret.h"

#include "AI/AI.h"
#include "AI/Bullet.h"
#include "Game/Game.h"
#include "Time/TickTimer.h"

namespace _AI {

MobileTurret::MobileTurret(const _PHYSICS::PhysicalObject& at)
    : Enemy(gGame->getSpriteDefinition(DEFINITION), at, HEALTH, SCORE) {
    setState(STATE_TRACK);
    setVelocity(-1.0f / 6.0f, 0.0f);
    facingRight = false;
}

void MobileTurret::think() {
    const float s = squaredDistanceToPlayer();
    // A distance of 120 by 160 px gives 14400 + 25600 = 40000, which already attacks. A dying
    // turret stays dying, because setState() never leaves that state.
    if (state == STATE_ATTACK && s > ENGAGE_SQUARED) {
        setState(STATE_TRACK);
    } else if (s <= ENGAGE_SQUARED) {
        setState(STATE_ATTACK);
    }
    act();
}

void MobileTurret::track() {
    walkOrQueueTowardPlayer(WALK_SPEED, ANIM_WALKING, ANIM_STANDING);
}

// It fires the way it faces: one the player has walked past turns round first.
void MobileTurret::attack() {
    setVelocity(0.0f, KEEP);
    facePlayer();
    TickTimer& clock = *gGame->mTickTimer;
    // A call fires at most one shot, however many intervals have passed since the last.
    if (clock.elapsed(static_cast<unsigned>(timer)) > FIRE_INTERVAL) {
        resetAnimation();
        SpriteDefinition& shot = gGame->getSpriteDefinition(AI::ENEMY_SHOT_DEFINITION);
        // facePlayer() must have run by now, since the side sets both muzzle and direction: at x
        // 300 facing left, the shot starts at 280.
        Bullet* bullet = facingRight
                             ? new Bullet(shot, position.x + MUZZLE_X, position.y + MUZZLE_Y,
                                          Vector3(1.0f, 0.0f, 0.0f))
                             : new Bullet(shot, position.x - MUZZLE_X, position.y + MUZZLE_Y,
                                          Vector3(-1.0f, 0.0f, 0.0f));
        bullet->setAnimation(0);
        gGame->addSprite(bullet);
        playSound(SOUND_SHOT);
        setAnimation(ANIM_FIRING);
        clock.restart(static_cast<unsigned>(timer));
    }
}

} // namespace _AI
