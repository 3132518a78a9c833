/*
 * Adds a radius to the base shape to make a circle, centred on `position`, that can be tested
 * against circles and boxes. The typed tests answer circle pairs directly and pass box questions
 * on to BoundingBox, so a change to the meaning of that class's circle methods changes the results
 * here.
 */
#pragma once

#include "Physics/CollisionShape.h"

namespace _PHYSICS {

// Circle around position with the given radius.
class CollisionCircle : public CollisionShape {
public:
    CollisionCircle(std::uint32_t type, float x, float y, float radius);
    // Centre at the box's position, radius the box's width.
    explicit CollisionCircle(const BoundingBox& box);
    CollisionCircle(const CollisionCircle& other) = default;
    CollisionCircle& operator=(const CollisionCircle& other) = default;

    std::string describe() const override;
    CollisionShape* clone() const override;
    bool containsPoint(const Vector3& point) const override;
    bool overlaps(const CollisionShape& other, CollisionResult& result) const override;
    float sweep(const Vector3& velocity, const CollisionShape& other,
                CollisionResult& result) const override;
    // The offset is for the argument, with this circle staying put.
    Vector3 pushOutCircle(const CollisionCircle& circle) const override;
    Vector3 pushOutBox(const BoundingBox& box) const override;
    // The offset is for this circle, the opposite of `pushOutCircle`.
    Vector3 pushOutCircleMoving(const CollisionCircle& circle,
                                const Vector3& velocity) const override;
    Vector3 pushOutBoxMoving(const BoundingBox& box, const Vector3& velocity) const override;
    float sweepAgainstCircle(const Vector3& velocity, const CollisionCircle& moving,
                             CollisionResult& result, Collidable* movingOwner,
                             Collidable* thisOwner) const override;
    float sweepAgainstBox(const Vector3& velocity, const BoundingBox& moving,
                          CollisionResult& result, Collidable* movingOwner,
                          Collidable* thisOwner) const override;
    bool overlapsCircle(const CollisionCircle& circle, CollisionResult& result,
                        Collidable* circleOwner, Collidable* thisOwner) const override;
    bool overlapsBox(const BoundingBox& box, CollisionResult& result, Collidable* boxOwner,
                     Collidable* thisOwner) const override;

    // Should be zero or more: `containsPoint` squares it, which hides a minus sign, while the
    // circle pair tests add the two radii, so a negative one would shorten the reach.
    float radius;
};

} // namespace _PHYSICS
