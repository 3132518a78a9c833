#include "Player/Weapon.h"

#include "Game/Game.h"
#include "Physics/PhysicalObject.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace _PLAYER {

namespace {

// Weapons are drawn shifted by this much when they face left.
const Vector3 kLeftHandShift(12.0f, 1.0f, 0.0f);

int takeHandle() {
    return gGame != nullptr && gGame->mTickTimer != nullptr ? gGame->mTickTimer->newHandle()
                                                            : TickTimer::NO_HANDLE;
}

} // namespace

// Frame changes of a weapon are not the physics world's business: the weapon is placed at the
// hand every move, not pushed out of walls.
Weapon::Weapon(SpriteDefinition& definition, const Vector3& grip, float cooldown, float aimLimit,
               int attackAnimation)
    : Sprite(definition, _PHYSICS::PhysicalObject(grip)), attackAnimation(attackAnimation),
      aimLimit(aimLimit), cooldown(cooldown), cooldownTimer(takeHandle()), grip(grip) {
    setCallback(nullptr);
}

Weapon::Weapon(const Weapon& other)
    : Sprite(other), attackAnimation(other.attackAnimation), aimLimit(other.aimLimit),
      cooldown(other.cooldown), cooldownTimer(takeHandle()), grip(other.grip),
      drawCenter(other.drawCenter) {
    setCallback(nullptr);
}

Weapon::~Weapon() {
    if (gGame != nullptr && gGame->mTickTimer != nullptr) {
        gGame->mTickTimer->releaseHandle(cooldownTimer);
    }
}

void Weapon::attack(const Vector3&) {}

int Weapon::ammo() const {
    return 1;
}

void Weapon::addAmmo(int) {}

bool Weapon::isReady() const {
    if (ammo() == 0) {
        return false;
    }
    const TickTimer* timer = gGame != nullptr ? gGame->mTickTimer : nullptr;
    const double elapsed =
        timer != nullptr ? timer->elapsed(static_cast<unsigned>(cooldownTimer)) : 0.0;
    return elapsed > static_cast<double>(cooldown);
}

void Weapon::placeAt(const Vector3& anchor) {
    position = anchor + grip;
    if (!facingRight) {
        position = position + kLeftHandShift;
    }
}

// A zero direction (cursor exactly on the player's corner, no limit) has no orientation: the
// weapon keeps the one it had.
void Weapon::aim(Vector3 d) {
    const float limit = aimLimit;
    if (!facingRight && d.x > -limit && limit != 0.0f) {
        d.x = -limit;
    }
    if (facingRight && d.x < limit && limit != 0.0f) {
        d.x = limit;
    }
    if (!facingRight) {
        d.y = -d.y;
    }
    if (d.x == 0.0f && d.y == 0.0f) {
        return;
    }
    setDirection(d);
    if (!facingRight) {
        flipVertical();
    }
}

void Weapon::restartAttackAnimation() {
    if (getAnimation() == attackAnimation) {
        resetAnimation();
    }
    setAnimation(attackAnimation);
}

void Weapon::playSound(int id) const {
    if (gGame != nullptr && gGame->mSoundManager != nullptr) {
        gGame->mSoundManager->play(id, false, true);
    }
}

} // namespace _PLAYER
