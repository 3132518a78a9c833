#include "Physics/CollisionResult.h"

#include "Physics/Collidable.h"

void CollisionResult::record(const _PHYSICS::CollisionShape& a, const _PHYSICS::CollisionShape& b,
                             _PHYSICS::Collidable* newOwnerA, _PHYSICS::Collidable* newOwnerB,
                             const Vector3* newNormal, float t) {
    if (!(t > 0.0f && t <= 1.0f && t <= time)) {
        return;
    }
    shapeA.reset(a.clone());
    shapeB.reset(b.clone());
    ownerA = newOwnerA;
    ownerB = newOwnerB;
    normal = newNormal != nullptr ? *newNormal : Vector3(0.0f, 0.0f, 0.0f);
    time = t;
    handled = false;
}

// The owners are taken before the first call: collide re-orients the record, so reading the
// fields afterwards would name the first receiver twice.
void CollisionResult::dispatch() {
    if (handled) {
        return;
    }
    ++deliveries;
    _PHYSICS::Collidable* const first = ownerB;
    _PHYSICS::Collidable* const second = ownerA;
    if (first != nullptr) {
        first->collide(*this);
    }
    if (second != nullptr) {
        second->collide(*this);
    }
    handled = true;
}
