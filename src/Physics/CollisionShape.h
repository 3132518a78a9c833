/*
 * Defines the interface through which boxes and circles are tested against each other without the
 * caller knowing which is which. A call to `overlaps` or `sweep` resolves the first shape, which
 * passes itself to a typed method of the second; that second virtual call selects the pair.
 * Contacts are written to the caller's CollisionResult, which holds its shapes as clones.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Physics/Vector3.h"

// Declared ahead because CollisionResult.h includes this header.
class CollisionResult;

namespace _PHYSICS {

class BoundingBox;
class CollisionCircle;
class Collidable;

// A collision shape: an axis-aligned box or a circle with its collision type. The tests are
// double-dispatched: the public entry points call back into the other shape's typed variant.
class CollisionShape {
public:
    CollisionShape(std::uint32_t type, const Vector3& position, bool isBox)
        : position(position), type(type), isBox(isBox) {}
    CollisionShape(const CollisionShape&) = default;
    CollisionShape& operator=(const CollisionShape&) = default;

    virtual std::string describe() const = 0;
    // The caller owns the result; `CollisionResult::record` puts it in a unique_ptr.
    virtual CollisionShape* clone() const = 0;
    virtual bool containsPoint(const Vector3& point) const = 0;
    virtual bool overlaps(const CollisionShape& other, CollisionResult& result) const = 0;
    virtual float sweep(const Vector3& velocity, const CollisionShape& other,
                        CollisionResult& result) const = 0;
    virtual Vector3 pushOutCircle(const CollisionCircle& circle) const = 0;
    virtual Vector3 pushOutBox(const BoundingBox& box) const = 0;
    virtual Vector3 pushOutCircleMoving(const CollisionCircle& circle,
                                        const Vector3& velocity) const = 0;
    virtual Vector3 pushOutBoxMoving(const BoundingBox& box, const Vector3& velocity) const = 0;
    // The circle version returns the fraction of `velocity` travelled at contact, or NO_CONTACT,
    // which is 2 and so beyond any step.
    virtual float sweepAgainstCircle(const Vector3& velocity, const CollisionCircle& moving,
                                     CollisionResult& result, Collidable* movingOwner,
                                     Collidable* thisOwner) const = 0;
    virtual float sweepAgainstBox(const Vector3& velocity, const BoundingBox& moving,
                                  CollisionResult& result, Collidable* movingOwner,
                                  Collidable* thisOwner) const = 0;
    virtual bool overlapsCircle(const CollisionCircle& circle, CollisionResult& result,
                                Collidable* circleOwner, Collidable* thisOwner) const = 0;
    virtual bool overlapsBox(const BoundingBox& box, CollisionResult& result, Collidable* boxOwner,
                             Collidable* thisOwner) const = 0;
    // Virtual because CollisionResult deletes its clones through pointers to this class.
    virtual ~CollisionShape() = default;

    // Boxes: top-left corner; circles: centre.
    Vector3 position;
    // Selects the handler that the other shape's owner runs in `Collidable::collide`.
    std::uint32_t type;
    bool isBox;
};

} // namespace _PHYSICS
