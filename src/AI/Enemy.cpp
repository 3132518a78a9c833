/*
 * Gives hostile actors their shared life cycle: forces and culling, movement toward the player,
 * damage and death. The contact handlers pass damage to adjustHealth(), which calls die() once
 * health runs out. From then on act() keeps calling die() until the death animation is over and
 * the enemy can be removed from the AI. The movement helpers are building blocks for the derived
 * kinds' track() and attack().
 */
#include "AI/Enemy.h"

#include <cmath>

#include "AI/AI.h"
#include "Game/Game.h"
#include "Graphics/Graphics.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace _AI {

Enemy::Enemy(SpriteDefinition& definition, const _PHYSICS::PhysicalObject& prototype, float health,
             int scoreValue)
    : _SPRITE::Sprite(definition, prototype), health(health), timer(gGame->mTickTimer->newHandle()),
      scoreValue(scoreValue) {}

Enemy::~Enemy() {
    // Returns the handle taken in the constructor, so the TickTimer must still exist when an enemy
    // is destroyed.
    gGame->mTickTimer->releaseHandle(timer);
}

void Enemy::applyForces() {
    if (state != STATE_DYING) {
        _SPRITE::Sprite::applyForces();
    }
    // Runs for dying enemies too, so one left far behind goes without finishing its animation.
    distanceCull();
}

void Enemy::distanceCull() {
    if (gGame->mPlayer == nullptr) {
        return;
    }
    const Vector3& p = gGame->mPlayer->position;
    // The limit is a square, not a circle, and exactly 960 on an axis still stays: with the player
    // at x 0, an enemy at 960 is kept and one at 961 is removed.
    if (position.x - CULL_DISTANCE > p.x || position.x + CULL_DISTANCE < p.x ||
        position.y - CULL_DISTANCE > p.y || position.y + CULL_DISTANCE < p.y) {
        gGame->mAI->removeEnemy(this);
    }
}

const Vector3& Enemy::playerPosition() const {
    // Falling back on its own position makes the distance 0, so without a player
    // walkTowardPlayer() stands still, but a range check sees a target at no distance.
    return gGame->mPlayer != nullptr ? gGame->mPlayer->position : position;
}

float Enemy::squaredDistanceToPlayer() const {
    const Vector3 d = playerPosition() - position;
    // Left squared to save the root, so limits compared with it must be squared as well: 900 px is
    // 810000.
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

void Enemy::walkTowardPlayer(float speed, int walking, int standing) {
    const float px = playerPosition().x;
    if (px < position.x) {
        setVelocity(-speed, KEEP);
        setAnimation(walking);
    } else if (px > position.x) {
        setVelocity(speed, KEEP);
        setAnimation(walking);
    } else {
        setVelocity(0.0f, KEEP);
        setAnimation(standing);
    }
}

void Enemy::walkOrQueueTowardPlayer(float speed, int walking, int standing) {
    if (blockedByKin()) {
        setVelocity(0.0f, KEEP);
        setAnimation(standing);
        facePlayer();
    } else {
        walkTowardPlayer(speed, walking, standing);
    }
}

void Enemy::facePlayer() {
    if (gGame->mPlayer == nullptr) {
        return;
    }
    const _SPRITE::Sprite& player = *gGame->mPlayer;
    // Middles are compared because widths differ. A player at 100, 40 wide, has its middle at 120;
    // an enemy at 90, 80 wide, has its at 130, so the player counts as left. Equal middles leave
    // the facing alone.
    const float playerMiddle =
        player.position.x + static_cast<float>(player.currentImage().width) / 2.0f;
    const float middle = position.x + static_cast<float>(currentImage().width) / 2.0f;
    if ((facingRight && playerMiddle < middle) || (!facingRight && playerMiddle > middle)) {
        flip();
    }
}

namespace {
// How close behind another of its kind an enemy stops, and how far apart in height two still
// count as on one floor.
constexpr float kKinGap = 28.0f;
constexpr float kKinHeight = 32.0f;
} // namespace

bool Enemy::blockedByKin() const {
    if (gGame->mAI == nullptr) {
        return false;
    }
    const float toPlayer = playerPosition().x - position.x;
    bool earlier = true; // the others met before this one in the list came earlier
    for (const Enemy* other : gGame->mAI->enemies) {
        if (other == this) {
            earlier = false;
            continue;
        }
        // Two enemies are of one kind when they share the same SpriteDefinition object, hence the
        // comparison of addresses.
        if (&other->definition != &definition || other->state == STATE_DYING || other->removed ||
            std::fabs(other->position.y - position.y) >= kKinHeight) {
            continue;
        }
        // With this enemy at 100 and the player at 300, another at 120 is 20 ahead and blocks; one
        // at 80 is behind, and one at 128 is just far enough.
        const float ahead = other->position.x - position.x;
        if (ahead == 0.0f) {
            // On the same spot only the later one in the list waits. If both did, neither would
            // ever move off.
            if (earlier) {
                return true;
            }
        } else if (std::fabs(ahead) < kKinGap && (ahead < 0.0f) == (toPlayer < 0.0f)) {
            return true;
        }
    }
    return false;
}

void Enemy::act() {
    switch (state) {
    case STATE_TRACK:
        track();
        break;
    case STATE_ATTACK:
        attack();
        break;
    // Any state other than track and attack ends up here, not just dying.
    default:
        die();
        break;
    }
}

float Enemy::adjustHealth(float amount) {
    health += amount;
    if (health <= 0.0f) {
        // Hits on a dying enemy come here again, but die() gives the score and starts the
        // animation only once.
        die();
    }
    return health;
}

int Enemy::deathAnimation() {
    // Gives -1 when the definition has no animations.
    return static_cast<int>(getAnimations().size()) - 1;
}

void Enemy::die() {
    if (state != STATE_DYING) {
        stop();
        // Set directly, since this change is what keeps later calls out of the block.
        state = STATE_DYING;
        if (gGame->mPlayer != nullptr) {
            gGame->mPlayer->addScore(scoreValue);
        }
        setAnimation(deathAnimation());
        playSound(deathSound());
    }
    // Without any animation there is nothing to play to its end, and without a timer handle (all
    // were taken when it was built) its animation never advances.
    if (isFinished() || getAnimations().empty() || getTimerHandle() == TickTimer::NO_HANDLE) {
        gGame->mAI->removeEnemy(this);
    }
}

bool Enemy::advance() {
    const bool done = Sprite::advance();
    if (done && state == STATE_DYING) {
        visible = false;
    }
    return done;
}

void Enemy::setState(int s) {
    // To kill an enemy call die(): passing STATE_DYING here would make die() skip the score, the
    // animation and the sound.
    if (state != STATE_DYING) {
        state = s;
    }
}

void Enemy::playSound(int id, bool restart) const {
    if (id != NO_SOUND && gGame->mSoundManager != nullptr) {
        gGame->mSoundManager->play(id, false, restart);
    }
}

bool Enemy::inView() const {
    const Graphics* g = gGame->mGraphics;
    if (g == nullptr) {
        return true;
    }
    const Rectangle r = getRect();
    // Edges that merely touch the view count as inside.
    return r.right >= g->cameraLeft() && r.left <= g->cameraRight() && r.bottom >= g->cameraTop() &&
           r.top <= g->cameraBottom();
}

// A blade contact is reported on every pass it overlaps: the sound plays out, never restarts.
void Enemy::playSwordImpact() {
    SoundManager* sound = gGame->mSoundManager;
    if (sound != nullptr && !sound->isPlaying(SOUND_SWORD_IMPACT)) {
        sound->play(SOUND_SWORD_IMPACT, false, false);
    }
}

void Enemy::playBulletImpact() {
    if (gGame->mSoundManager != nullptr) {
        gGame->mSoundManager->playRandom(SOUND_BULLET_IMPACT, BULLET_IMPACT_COUNT, false, true);
    }
}

void Enemy::onType4(CollisionResult&) {
    // Enough for a Drone, whose health of 1 reaches 0.
    adjustHealth(-1.0f);
    playBulletImpact();
}

void Enemy::onType5(CollisionResult&) {
    adjustHealth(-0.1f);
    SoundManager* sound = gGame->mSoundManager;
    if (sound != nullptr && !sound->isPlaying(SOUND_PUNCH_IMPACT)) {
        sound->play(SOUND_PUNCH_IMPACT, false, false);
    }
}

void Enemy::onType20(CollisionResult&) {
    adjustHealth(-2.0f);
    playBulletImpact();
}

void Enemy::onType21(CollisionResult&) {
    adjustHealth(-1.0f);
    playBulletImpact();
}

void Enemy::onType22(CollisionResult&) {
    adjustHealth(-8.0f);
    playSwordImpact();
}

void Enemy::onType23(CollisionResult&) {
    adjustHealth(-3.0f);
    playSwordImpact();
}

} // namespace _AI
