#pragma once

#include <memory>

#include "Physics/CollisionShape.h"
#include "Physics/Vector3.h"

namespace _PHYSICS {
class Collidable;
}

// One contact between two shapes: copies of both shapes, their owners, the normal and the
// fraction of the step at which it happens. Keeps the earliest contact; among equal times the
// last one recorded.
class CollisionResult {
public:
    static constexpr float NO_CONTACT = 2.0f;

    CollisionResult() = default;
    CollisionResult(const CollisionResult&) = delete;
    CollisionResult& operator=(const CollisionResult&) = delete;
    ~CollisionResult() = default;

    // Ignored unless 0 < t <= 1 and t is not later than the stored contact. A null normal
    // stores (0, 0, 0).
    void record(const _PHYSICS::CollisionShape& a, const _PHYSICS::CollisionShape& b,
                _PHYSICS::Collidable* ownerA, _PHYSICS::Collidable* ownerB, const Vector3* normal,
                float t);
    // Hands the contact to owner B, then owner A, once.
    void dispatch();

    std::unique_ptr<_PHYSICS::CollisionShape> shapeA;
    std::unique_ptr<_PHYSICS::CollisionShape> shapeB;
    _PHYSICS::Collidable* ownerA = nullptr;
    _PHYSICS::Collidable* ownerB = nullptr;
    Vector3 normal;
    float time = NO_CONTACT;
    bool handled = false;
    // Contacts handed to their owners so far: the physics world tells by it whether a test
    // changed anything.
    unsigned deliveries = 0;
};
