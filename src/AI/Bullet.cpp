/*
 * Turns a shot's direction into a velocity once, at construction; after that the code only decides
 * when the shot goes, by the camera test in applyForces or a contact handler, both through
 * removeSelf.
 */
#include "AI/Bullet.h"

#include "Game/Game.h"
#include "Graphics/Graphics.h"
#include "Physics/PhysicalObject.h"

namespace _AI {

void normalizeInPlace(Vector3& v) {
    const float length = length2D(v);
    // Dividing by a zero length would put NaN into x and y.
    if (length != 0.0f) {
        v.x = v.x / length;
        v.y = v.y / length;
        v.z = 0.0f;
    }
}

Bullet::Bullet(SpriteDefinition& definition, float x, float y, const Vector3& direction)
    : Sprite(definition, _PHYSICS::PhysicalObject(Vector3(x, y, 0.0f))) {
    this->direction = direction;
    normalizeInPlace(this->direction);
    // A direction of (3, 4) is now (0.6, 0.8), giving a velocity of about (0.4, 0.53).
    setVelocity(this->direction * SPEED);
}

void Bullet::applyForces() {
    // Without a camera there is no edge to test against, so the shot stays.
    if (gGame == nullptr || gGame->mGraphics == nullptr) {
        return;
    }
    const Graphics& g = *gGame->mGraphics;
    const float x = position.x;
    const float y = position.y;
    if (x < static_cast<float>(g.cameraLeft()) || x > static_cast<float>(g.cameraRight()) ||
        y < static_cast<float>(g.cameraTop()) || y > static_cast<float>(g.cameraBottom())) {
        removeSelf();
    }
}

// The game queues a sprite once, so several hits in one step are harmless.
void Bullet::removeSelf() {
    if (gGame != nullptr) {
        gGame->removeSprite(this);
    }
}

void Bullet::onType0(CollisionResult&) {
    removeSelf();
}

void Bullet::onType1(CollisionResult&) {
    removeSelf();
}

void Bullet::onType3(CollisionResult&) {
    removeSelf();
}

void Bullet::onType6(CollisionResult&) {
    removeSelf();
}

void Bullet::onType11(CollisionResult&) {
    removeSelf();
}

} // namespace _AI
