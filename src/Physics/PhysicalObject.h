#pragma once

#include <vector>

#include "Physics/BoundingBox.h"
#include "Physics/Vector3.h"

namespace _PHYSICS {

// A position in the world and the collision boxes that travel with it.
class PhysicalObject {
public:
    explicit PhysicalObject(const Vector3& position);
    PhysicalObject(float x, float y);
    PhysicalObject(const PhysicalObject& other);
    PhysicalObject& operator=(const PhysicalObject& other) = default;
    virtual ~PhysicalObject() = default;

    // The boxes to test for collisions, or null for none.
    virtual const std::vector<BoundingBox>* getCollisionBoxes() const;

    Vector3& getPosition() { return position; }
    const Vector3& getPosition() const { return position; }
    // Truncated toward zero, not floored.
    int getIntX() const { return static_cast<int>(position.x); }
    int getIntY() const { return static_cast<int>(position.y); }

    // Top-left corner in world pixels.
    Vector3 position;
    std::vector<BoundingBox> boxes;
};

} // namespace _PHYSICS
