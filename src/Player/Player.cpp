#include "Player/Player.h"

#include "Physics/PhysicalObject.h"

namespace _PLAYER {

namespace {
const Vector3 kStart(300.0f, 250.0f, 0.0f);
}

Player::Player(const Vector3& start, SpriteDefinition& definition)
    : _SPRITE::Sprite(definition, _PHYSICS::PhysicalObject(start)) {}

void Player::resetPosition() {
    position = kStart;
    velocity = Vector3(0.0f, 0.0f, 0.0f);
}

void Player::restoreHealth() {
    health = 1.0f;
}

} // namespace _PLAYER
