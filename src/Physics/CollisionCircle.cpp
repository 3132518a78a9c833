/*
 * Works out push-out offsets, overlaps and swept contacts for circles. `overlaps` and `sweep` hand
 * this circle to the other shape's typed test, while questions about a box are turned round and
 * put to the box. Circle pairs are settled here in x and y only. Hits go into the caller's
 * CollisionResult through `record`, which clones the shapes and keeps the earliest contact.
 */
#include "Physics/CollisionCircle.h"

#include <sstream>

#include "Physics/BoundingBox.h"
#include "Physics/CollisionResult.h"
#include "Physics/FloatMath.h"

namespace _PHYSICS {

namespace {

// The offset that takes the circle `moving` clear of the circle `fixed`, along the line of
// their centres; coincident centres leave against `velocity`, or upwards when it is zero.
Vector3 separate(const CollisionCircle& fixed, const CollisionCircle& moving,
                 const Vector3& velocity) {
    const float reach = fixed.radius + moving.radius;
    const Vector3 offset(moving.position.x - fixed.position.x, moving.position.y - fixed.position.y,
                         0.0f);
    const float distance = length2D(offset);
    if (distance >= reach) {
        return Vector3();
    }
    if (distance > 0.0f) {
        // Two radii of 2 with the moving centre 3 to the right give reach 4 and an offset of (1,
        // 0, 0).
        return (offset / distance) * (reach - distance);
    }
    if (velocity.x != 0.0f || velocity.y != 0.0f) {
        return normalize2D(-velocity) * reach;
    }
    return Vector3(0.0f, -reach, 0.0f);
}

} // namespace

CollisionCircle::CollisionCircle(std::uint32_t type, float x, float y, float radius)
    : CollisionShape(type, Vector3(x, y, 0.0f), false), radius(radius) {}

CollisionCircle::CollisionCircle(const BoundingBox& box)
    : CollisionShape(box.type, box.position, false), radius(box.width) {}

std::string CollisionCircle::describe() const {
    std::ostringstream out;
    out << "CollisionCircle with id: " << type << "\nPos: (" << position.x << "," << position.y
        << ")"
        << " r: " << radius;
    return out.str();
}

// The caller owns the new object. z is not carried over: the constructor sets it to 0.
CollisionShape* CollisionCircle::clone() const {
    return new CollisionCircle(type, position.x, position.y, radius);
}

// Depth counts here, unlike in the circle pair tests, and the rim is inside: with radius 5, offset
// (3, 4, 0) gives 25 <= 25, while (3, 4, 1) gives 26 and is outside.
bool CollisionCircle::containsPoint(const Vector3& point) const {
    const Vector3 d = point - position;
    const float xx = d.x * d.x;
    const float yy = d.y * d.y;
    const float zz = d.z * d.z;
    const float sum = xx + yy;
    const float total = sum + zz;
    const float rr = radius * radius;
    return total <= rr;
}

// The virtual call picks the test by the other shape's class. Both owners are passed as null, and
// `CollisionResult::dispatch` skips null owners.
bool CollisionCircle::overlaps(const CollisionShape& other, CollisionResult& result) const {
    return other.overlapsCircle(*this, result, nullptr, nullptr);
}

float CollisionCircle::sweep(const Vector3& velocity, const CollisionShape& other,
                             CollisionResult& result) const {
    return other.sweepAgainstCircle(velocity, *this, result, nullptr, nullptr);
}

Vector3 CollisionCircle::pushOutCircle(const CollisionCircle& circle) const {
    return separate(*this, circle, Vector3());
}

// The box gives the offset that would move the circle; reversing it moves the box instead.
Vector3 CollisionCircle::pushOutBox(const BoundingBox& box) const {
    return -box.pushOutCircle(*this);
}

// This circle is the one that moves away here.
Vector3 CollisionCircle::pushOutCircleMoving(const CollisionCircle& circle,
                                             const Vector3& velocity) const {
    return separate(circle, *this, velocity);
}

// Seen from the moving box, this circle moves against the box's velocity.
Vector3 CollisionCircle::pushOutBoxMoving(const BoundingBox& box, const Vector3& velocity) const {
    return -box.pushOutCircleMoving(*this, -velocity);
}

// Finds the first touch by projecting the line between the centres on the motion. Moving radius 1
// at (0, 0), fixed radius 1 at (5, 0) and velocity (10, 0) give c = 5, m = 0, root = 2 and t = (5
// - 2) / 10 = 0.3.
float CollisionCircle::sweepAgainstCircle(const Vector3& velocity, const CollisionCircle& moving,
                                          CollisionResult& result, Collidable* movingOwner,
                                          Collidable* thisOwner) const {
    if (velocity.x == 0.0f && velocity.y == 0.0f) {
        return CollisionResult::NO_CONTACT;
    }
    const float reach = moving.radius + radius;
    const float reach2 = reach * reach;
    // The whole velocity is swept: the world runs no partial steps.
    const float stepFraction = 0.0f;
    const Vector3 p0 = moving.position;
    const Vector3 p1 = p0 + velocity * (1.0f - stepFraction);
    const Vector3 dir = normalize2D(velocity);
    const float length = length2D(velocity);
    const Vector3 r0 = position - p0;
    const Vector3 r1 = position - p1;
    const float c = dot2D(r0, dir);
    if (c <= 0.0f) {
        return CollisionResult::NO_CONTACT;
    }
    // The closest approach lies beyond the end of the step, so only an end point within reach is a
    // hit; this also keeps t from passing 1.
    if (c > length && dot2D(r1, r1) > reach2) {
        return CollisionResult::NO_CONTACT;
    }
    const float cc = c * c;
    // Squared distance from the fixed centre to the line of motion; above reach2 the path misses,
    // and leaving then keeps the root's argument from being negative.
    const float m = dot2D(r0, r0) - cc;
    if (reach2 < m) {
        return CollisionResult::NO_CONTACT;
    }
    const float root = floatSqrt(reach2 - m);
    const float t = (c - root) / length;

    // The normal is taken along the motion up to the contact already stored in the result.
    Vector3 normal = (p0 + velocity * result.time) - p0;
    const float normalLength = length2D(normal);
    if (normalLength != 0.0f) {
        normal.x = normal.x / normalLength;
        normal.y = normal.y / normalLength;
    }
    normal.z = 0.0f;

    CollisionCircle moved(moving);
    moved.position += velocity * t;
    result.record(moved, *this, movingOwner, thisOwner, &normal, t);
    // Circles that already overlap can give a t of 0 or less, which `record` ignores but which is
    // still returned.
    return t;
}

// A box never hits a circle in a sweep.
float CollisionCircle::sweepAgainstBox(const Vector3& velocity, const BoundingBox& moving,
                                       CollisionResult& result, Collidable* movingOwner,
                                       Collidable* thisOwner) const {
    return moving.sweepAgainstCircle(-velocity, *this, result, movingOwner, thisOwner);
}

bool CollisionCircle::overlapsCircle(const CollisionCircle& circle, CollisionResult& result,
                                     Collidable* circleOwner, Collidable* thisOwner) const {
    const float dx = circle.position.x - position.x;
    const float dy = circle.position.y - position.y;
    const float dxx = dx * dx;
    const float dyy = dy * dy;
    const float distance2 = dxx + dyy;
    const float reach = radius + circle.radius;
    const float reach2 = reach * reach;
    if (distance2 > reach2) {
        return false;
    }
    // Time 1 ranks an overlap behind a contact stored for earlier in the step; true is returned
    // even if that one is kept.
    result.record(circle, *this, circleOwner, thisOwner, nullptr, 1.0f);
    return true;
}

bool CollisionCircle::overlapsBox(const BoundingBox& box, CollisionResult& result,
                                  Collidable* boxOwner, Collidable* thisOwner) const {
    // The circle becomes the argument, so its owner moves to the first owner slot.
    return box.overlapsCircle(*this, result, thisOwner, boxOwner);
}

} // namespace _PHYSICS
