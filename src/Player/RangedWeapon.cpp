/*
 * Fires the guns: an attack becomes bullets handed to the game's sprite list. aimAt has to come
 * first, because it turns the weapon's local matrix and computeShot reads that matrix for a shot's
 * start and direction; the target given to attack is ignored. Each attack asks isReady, then
 * restarts the cooldown on the game's tick timer. EmpGun alone needs two clicks, with a timer task
 * between them that completes the charge.
 */
#include "Player/RangedWeapon.h"

#include <cmath>

#include "AI/Bullet.h"
#include "AI/EmpBullet.h"
#include "Game/Game.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace _PLAYER {

namespace {

constexpr int kPistolDefinition = 6;
constexpr int kSpreadShotDefinition = 9;
constexpr int kAutomaticDefinition = 10;
constexpr int kEmpGunDefinition = 11;
constexpr int kPlayerShotDefinition = 3;

constexpr int kPistolBullet = 0;
constexpr int kAutomaticBullet = 1;
constexpr int kSpreadBullet = 2;
constexpr int kEmpBullet = 3;

constexpr int kPistolSound = 22;
constexpr int kAutomaticSound = 23;
constexpr int kSpreadShotSound = 27;

constexpr int kStartingAmmo = 20;
constexpr float kPi = 3.14159265f;

SpriteDefinition& shotDefinition() {
    return gGame->getSpriteDefinition(kPlayerShotDefinition);
}

// gGame and its tick timer must exist before a gun is fired: there is no null test here.
void restartHandle(int handle) {
    gGame->mTickTimer->restart(static_cast<unsigned>(handle));
}

} // namespace

RangedWeapon::RangedWeapon(SpriteDefinition& definition, const Vector3& grip, float cooldown,
                           float aimLimit, int attackAnimation, const Vector3& muzzle,
                           int ammoCount)
    : Weapon(definition, grip, cooldown, aimLimit, attackAnimation), ammoCount(ammoCount),
      muzzle(muzzle) {}

// A quarter turn with rows (0, 1) and (-1, 0) takes the pistol's muzzle (45, 3) to (-3, 45).
Vector3 RangedWeapon::muzzleOffset() const {
    const auto& m = local.m;
    const float x = muzzle.x * m[0][0] + muzzle.y * m[1][0];
    const float y = muzzle.x * m[0][1] + muzzle.y * m[1][1];
    return Vector3(x, y, 0.0f);
}

RangedWeapon::Shot RangedWeapon::computeShot(const Vector3&) const {
    Shot shot;
    shot.spawnPoint = position + muzzleOffset();
    // The position cancels out, leaving the turned muzzle offset minus the grip: for an unturned
    // SpreadShot (50, 7) - (-15, -1) = (65, 8).
    shot.direction = shot.spawnPoint - (position + grip);
    return shot;
}

// The muzzle sits off the line from the hand through the barrel, so pointing the barrel at the
// target would send the shots beside it. The barrel follows the aim direction, so the direction
// is turned by the angle the shot line misses by, a few times (each turn also moves the muzzle).
void RangedWeapon::aimAt(const Vector3& target) {
    Weapon::aimAt(target);
    Vector3 d = getAimDirection();
    for (int i = 0; i < 3; ++i) {
        const Shot shot = computeShot(target);
        const Vector3 toTarget = target - shot.spawnPoint;
        // So close to the muzzle the angle would swing wildly, and a zero shot line has none; the
        // gun keeps the turn reached so far.
        if (length2D(toTarget) < 1.0f || length2D(shot.direction) == 0.0f) {
            return;
        }
        // Angles with y growing upwards, as the aim direction is given.
        float miss =
            std::atan2(-toTarget.y, toTarget.x) - std::atan2(-shot.direction.y, shot.direction.x);
        // Two atan2 results differ by at most a full circle, so one correction gives the shorter
        // way round: 6.0 becomes about -0.28.
        if (miss > kPi) {
            miss -= 2.0f * kPi;
        } else if (miss < -kPi) {
            miss += 2.0f * kPi;
        }
        const float c = std::cos(miss), s = std::sin(miss);
        d = Vector3(d.x * c - d.y * s, d.x * s + d.y * c, 0.0f);
        aim(d);
    }
}

void RangedWeapon::fireSingle(int bulletAnimation, int soundId) {
    if (!isReady()) {
        return;
    }
    restartHandle(cooldownTimer);
    restartAttackAnimation();
    const Shot shot = computeShot(Vector3());
    ammoCount -= 1;
    auto* bullet =
        new _AI::Bullet(shotDefinition(), shot.spawnPoint.x, shot.spawnPoint.y, shot.direction);
    bullet->setAnimation(bulletAnimation);
    playSound(soundId);
    gGame->addSprite(bullet);
}

Pistol::Pistol()
    : RangedWeapon(gGame->getSpriteDefinition(kPistolDefinition), Vector3(0.0f, 0.0f, 0.0f), 250.0f,
                   0.0f, 1, Vector3(45.0f, 3.0f, 0.0f), kStartingAmmo) {}

void Pistol::attack(const Vector3&) {
    fireSingle(kPistolBullet, kPistolSound);
}

Automatic::Automatic()
    : RangedWeapon(gGame->getSpriteDefinition(kAutomaticDefinition), Vector3(0.0f, 0.0f, 0.0f),
                   75.0f, 0.2f, 1, Vector3(55.0f, 3.0f, 0.0f), kStartingAmmo) {}

void Automatic::attack(const Vector3&) {
    fireSingle(kAutomaticBullet, kAutomaticSound);
}

SpreadShot::SpreadShot(float angle, std::uint32_t shotCount)
    : RangedWeapon(gGame->getSpriteDefinition(kSpreadShotDefinition), Vector3(-15.0f, -1.0f, 0.0f),
                   300.0f, 1.0f, 1, Vector3(50.0f, 7.0f, 0.0f), kStartingAmmo),
      spreadStep(std::sin(angle), std::cos(angle), 0.0f), shotCount(shotCount) {}

void SpreadShot::attack(const Vector3&) {
    if (!isReady()) {
        return;
    }
    restartHandle(cooldownTimer);
    restartAttackAnimation();
    const Shot shot = computeShot(Vector3());
    Vector3 dir = shot.direction;
    // The raw direction is as long as the gun. Scaled to 10, a step of length 1 square to it turns
    // the shot by about 5.7 degrees.
    _AI::normalizeInPlace(dir);
    dir = dir * 10.0f;
    // The loop adds a step before each shot, so the start lies one step further back: five shots
    // give k = 3 and offsets of -2, -1, 0, 1 and 2 steps.
    const float k = static_cast<float>(shotCount / 2 + 1);
    dir = dir - spreadStep * k;
    for (std::uint32_t i = 0; i < shotCount; ++i) {
        ammoCount -= 1;
        dir = dir + spreadStep;
        auto* bullet = new _AI::Bullet(shotDefinition(), shot.spawnPoint.x, shot.spawnPoint.y, dir);
        bullet->setAnimation(kSpreadBullet);
        gGame->addSprite(bullet);
    }
    playSound(kSpreadShotSound);
}

EmpGun::ChargeTask::ChargeTask(EmpGun* gun) : TimerTask(CHARGE_TIME, false), gun(gun) {}

void EmpGun::ChargeTask::run() {
    gun->chargeState = CHARGED;
    gun->setAnimation(CHARGED);
    gun->chargeTaskSlot = -1;
}

// After run the state is CHARGED, so a finished charge survives the removal; only a pending one
// falls back to IDLE.
void EmpGun::ChargeTask::onRemove() {
    gun->chargeTaskSlot = -1;
    if (gun->chargeState == CHARGING) {
        gun->chargeState = IDLE;
        gun->setAnimation(RESTING_ANIMATION);
    }
}

// attack never spends the single round, so isReady depends on the cooldown alone.
EmpGun::EmpGun()
    : RangedWeapon(gGame->getSpriteDefinition(kEmpGunDefinition), Vector3(0.0f, 0.0f, 0.0f), 300.0f,
                   2.0f, 1, Vector3(15.0f, 0.0f, 0.0f), 1) {}

EmpGun::~EmpGun() {
    TickTimer* timer = gGame != nullptr ? gGame->mTickTimer : nullptr;
    if (timer == nullptr || chargeTaskSlot < 0) {
        return;
    }
    // The slot may be empty or hold another task by now, so only a charge for this very gun is
    // removed; left in place, its raw pointer would dangle.
    const auto* task = dynamic_cast<const ChargeTask*>(timer->taskAt(chargeTaskSlot));
    if (task != nullptr && task->gun == this) {
        timer->removeTask(static_cast<unsigned>(chargeTaskSlot));
    }
}

void EmpGun::attack(const Vector3&) {
    if (!isReady()) {
        return;
    }
    // Restarted in every state: a click while charging does nothing else, yet it delays the next
    // accepted one, and a charge that finds no free slot also has to wait before another try.
    restartHandle(cooldownTimer);
    switch (chargeState) {
    case IDLE: {
        ChargeTask task(this);
        const int slot = gGame->mTickTimer->addTask(task);
        if (slot < 0) {
            // No room for the charge: the task's handle goes back and the gun stays idle.
            gGame->mTickTimer->freeHandle(task.handle());
            return;
        }
        chargeTaskSlot = slot;
        chargeState = CHARGING;
        setAnimation(CHARGING);
        break;
    }
    case CHARGING:
        break;
    case CHARGED: {
        Shot shot = computeShot(Vector3());
        // World y grows downwards, so the shot starts 90 units higher with its direction
        // unchanged: an unturned gun at (100, 200) spawns it at (115, 110).
        shot.spawnPoint.y = shot.spawnPoint.y - SHOT_RISE;
        // The plain bullet is only the template of the EMP shot; its handle goes back at once.
        const _AI::Bullet templateShot(shotDefinition(), shot.spawnPoint.x, shot.spawnPoint.y,
                                       shot.direction);
        auto* emp = new _AI::EmpBullet(templateShot);
        emp->setAnimation(kEmpBullet);
        gGame->addSprite(emp);
        chargeState = IDLE;
        setAnimation(RESTING_ANIMATION);
        break;
    }
    default:
        break;
    }
}

} // namespace _PLAYER
