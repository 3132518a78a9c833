/*
 * Two close-range weapons whose attack, once ready, restarts the swing animation and the cooldown
 * timer and plays the swoosh, whatever target it is given.
 */
#include "Player/MeleeWeapons.h"

#include "Game/Game.h"
#include "Time/TickTimer.h"

namespace _PLAYER {

namespace {

constexpr int kFistsDefinition = 7;
constexpr int kKatanaDefinition = 12;
constexpr int kSwooshSound = 13;

} // namespace

// gGame must already exist, since the base is built from its sprite definition.
Punch::Punch()
    : Weapon(gGame->getSpriteDefinition(kFistsDefinition), Vector3(0.0f, 0.0f, 0.0f), 500.0f, 3.5f,
             1) {}

void Punch::attack(const Vector3&) {
    if (!isReady()) {
        return;
    }
    restartAttackAnimation();
    // cooldownTimer names a timer to restart; it is not a duration.
    gGame->mTickTimer->restart(static_cast<unsigned>(cooldownTimer));
    playSound(kSwooshSound);
}

Katana::Katana()
    : Weapon(gGame->getSpriteDefinition(kKatanaDefinition), Vector3(-6.0f, 2.0f, 0.0f), 300.0f,
             0.0f, 1) {}

void Katana::attack(const Vector3&) {
    // Leaving here keeps repeated calls from restarting a swing or its cooldown midway.
    if (!isReady()) {
        return;
    }
    restartAttackAnimation();
    gGame->mTickTimer->restart(static_cast<unsigned>(cooldownTimer));
    playSound(kSwooshSound);
}

} // namespace _PLAYER
