/*
 * Represents an axis-aligned rectangle as a top-left corner plus an extent, and answers the same
 * collision questions as a circle. A circle's `overlaps` or `sweep` calls `overlapsCircle` or
 * `sweepAgainstCircle` here with itself as the argument, so this class supplies the mixed box and
 * circle tests. The edges are worked out from the corner and extent at each call, so moving
 * `position` moves all four together.
 */
#pragma once

#include "Physics/CollisionShape.h"

namespace _PHYSICS {

// Axis-aligned box covering [x, x + width] x [y, y + height].
class BoundingBox : public CollisionShape {
public:
    // An empty box of type 0 at the origin, for containers that need a default.
    BoundingBox();
    BoundingBox(std::uint32_t type, int x, int y, int width, int height);
    BoundingBox(std::uint32_t type, float x, float y, float width, float height);
    BoundingBox(const BoundingBox& other) = default;
    BoundingBox& operator=(const BoundingBox& other) = default;

    std::string describe() const override;
    CollisionShape* clone() const override;
    bool containsPoint(const Vector3& point) const override;
    bool overlaps(const CollisionShape& other, CollisionResult& result) const override;
    float sweep(const Vector3& velocity, const CollisionShape& other,
                CollisionResult& result) const override;
    // CollisionCircle::pushOutBox returns the negated result of this call, so an implementation
    // that asked the circle back would recurse without end.
    Vector3 pushOutCircle(const CollisionCircle& circle) const override;
    Vector3 pushOutBox(const BoundingBox& box) const override;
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

    // The strict box-box overlap, without recording anything.
    bool intersects(const BoundingBox& other) const;

    float left() const { return position.x; }
    float top() const { return position.y; }
    // Not sorted against left(): a box at x 10 with width -4 has left 10 and right 6, which is why
    // BoxGrid takes the smaller and the larger of the two.
    float right() const { return position.x + width; }
    float bottom() const { return position.y + height; }

    float width;
    float height;
};

} // namespace _PHYSICS
