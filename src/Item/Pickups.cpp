/*
 * Applies pickup effects to the game's player, adding health or giving a weapon with an ammo
 * count. The contact passed in goes unread, and Item::collide has already hidden the pickup when
 * it calls apply.
 */
#include "Item/Pickups.h"

#include "Game/Game.h"
#include "Player/Player.h"

namespace _ITEM {

namespace {

// Looked up at each use; without a game or a player the result is null and the callers skip their
// effect.
_PLAYER::Player* player() {
    return gGame != nullptr ? gGame->mPlayer : nullptr;
}

constexpr int kPistolAmmo = 50;

} // namespace

void HealthPickup::apply(CollisionResult&) {
    if (_PLAYER::Player* p = player()) {
        p->changeHealth(amount);
    }
}

void PistolPickup::apply(CollisionResult&) {
    if (_PLAYER::Player* p = player()) {
        p->giveWeapon(_PLAYER::Player::KIND_PISTOL, kPistolAmmo);
    }
}

void AutomaticPickup::apply(CollisionResult&) {
    if (_PLAYER::Player* p = player()) {
        p->giveWeapon(_PLAYER::Player::KIND_AUTOMATIC, amount);
    }
}

void SpreadShotPickup::apply(CollisionResult&) {
    if (_PLAYER::Player* p = player()) {
        p->giveWeapon(_PLAYER::Player::KIND_SPREAD_SHOT, amount);
    }
}

void EmpPickup::apply(CollisionResult&) {
    if (_PLAYER::Player* p = player()) {
        p->giveWeapon(_PLAYER::Player::KIND_EMP_GUN, 0);
    }
}

} // namespace _ITEM
