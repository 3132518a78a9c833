#pragma once

#include "Physics/Vector3.h"
#include "Sprite/Sprite.h"

struct SpriteDefinition;

namespace _PLAYER {

// The player character. Movement, health, weapons and the level exits come with the player's own
// work; for now it is a sprite that the level load resets to the start position.
class Player : public _SPRITE::Sprite {
public:
    Player(const Vector3& start, SpriteDefinition& definition);

    void resetPosition();
    void restoreHealth();
    float getHealth() const { return health; }
    // The weapon the physics step moves with the player; none until the weapons exist.
    _SPRITE::Sprite* getCurrentWeapon() { return currentWeapon; }

    float health = 1.0f;
    _SPRITE::Sprite* currentWeapon = nullptr;
};

} // namespace _PLAYER
