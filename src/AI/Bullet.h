#pragma once

#include "Physics/Vector3.h"
#include "Sprite/Sprite.h"

struct SpriteDefinition;

namespace _AI {

// Every shot of the game: flies in a straight line at a fixed speed, without gravity or drag,
// and goes when it hits level geometry, the player or a body that stops shots, or when its
// top-left corner leaves the camera rectangle.
class Bullet : public _SPRITE::Sprite {
public:
    static constexpr float SPEED = 0.6666667f;

    // (x, y) is the top-left corner; the direction may have any length (zero keeps it still).
    Bullet(SpriteDefinition& definition, float x, float y, const Vector3& direction);
    Bullet(const Bullet& other) = default;

    // Only the off-screen test: a bullet exactly on an edge stays.
    void applyForces() override;

    void onType0(CollisionResult& contact) override;
    void onType1(CollisionResult& contact) override;
    void onType3(CollisionResult& contact) override;
    void onType6(CollisionResult& contact) override;
    void onType11(CollisionResult& contact) override;

protected:
    void removeSelf();
};

// Direction scaled to unit length in 2D, z cleared; a zero vector stays zero.
void normalizeInPlace(Vector3& v);

} // namespace _AI
