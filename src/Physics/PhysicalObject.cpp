/*
 * Sets up a position with an empty box list, or copies both from another object.
 */
#include "Physics/PhysicalObject.h"

namespace _PHYSICS {

PhysicalObject::PhysicalObject(const Vector3& position) : position(position) {}

PhysicalObject::PhysicalObject(float x, float y) : position(x, y, 0.0f) {}

PhysicalObject::PhysicalObject(const PhysicalObject& other) : position(other.position) {
    boxes.reserve(other.boxes.size());
    for (const BoundingBox& box : other.boxes) {
        boxes.push_back(box);
    }
}

// Never null here; the pointer refers to this object's own vector and dies with it.
const std::vector<BoundingBox>* PhysicalObject::getCollisionBoxes() const {
    return &boxes;
}

} // namespace _PHYSICS
