/*
 * Collision geometry for axis-aligned boxes: overlap tests, offsets that push a circle or box out,
 * and a sweep that finds when a moving box first hits this one. overlaps and sweep hand the work
 * to the other shape and pass this box along, so in the working methods the receiver is the shape
 * being hit and the argument is the one arriving. Those tests write to the CollisionResult on a
 * hit and leave it alone on a miss. The push-out methods return an offset for the arriving shape
 * and move nothing. y grows downward, so top is the smaller value.
 */
#include "Physics/BoundingBox.h"

#include <cmath>
#include <sstream>

#include "Physics/CollisionCircle.h"
#include "Physics/CollisionResult.h"

namespace _PHYSICS {

namespace {

// Of two candidate offsets along one axis, the one to use: the only non-zero one, or the one of
// smaller magnitude, the second on a tie.
float chooseOffset(float first, float second) {
    // Zero stands for "no candidate on this side", not for the shortest way out. So (0, 5) gives
    // 5, (-3, 5) gives -3, and the tie (-4, 4) gives 4.
    if (first == 0.0f) {
        return second;
    }
    if (second == 0.0f) {
        return first;
    }
    return std::fabs(first) < std::fabs(second) ? first : second;
}

// Segment crossing of the path b0 -> b1 with the edge e0 -> e1; the fraction along the path, or
// the no-contact value. The normal of a crossed edge is written to `normal`.
float crossEdge(const Vector3& b0, const Vector3& b1, const Vector3& e0, const Vector3& e1,
                Vector3& normal) {
    const Vector3 d = normalize2D(b1 - b0);
    // Every point on the path's line has the same dot product with p, and every point on the
    // edge's line the same with n. The two side tests below compare against those constants.
    const Vector3 p = perpendicular(d);
    const Vector3 n = normalize2D(perpendicular(e1 - e0));
    const float k = dot2D(n, e0);
    const float nb0 = dot2D(n, b0);
    const float nb1 = dot2D(n, b1);
    // Both path ends lie strictly on one side of the edge's line. An end exactly on the line is
    // let through, so a path that starts or stops on the edge can still count.
    if ((nb0 < k && nb1 < k) || (nb0 > k && nb1 > k)) {
        return CollisionResult::NO_CONTACT;
    }
    if (dot2D(n, d) == 0.0f) {
        return CollisionResult::NO_CONTACT;
    }
    const float q = dot2D(p, b0);
    const float pe0 = dot2D(p, e0);
    const float pe1 = dot2D(p, e1);
    // The same test with the roles swapped: both edge ends lie on one side of the path's line. A
    // path through a corner passes.
    if ((pe0 > q && pe1 > q) || (pe0 < q && pe1 < q)) {
        return CollisionResult::NO_CONTACT;
    }
    const float s0 = nb0 - k;
    const float s1 = nb1 - k;
    if (s0 == s1) {
        return CollisionResult::NO_CONTACT;
    }
    const float span = s1 - s0;
    // s0 and s1 are the signed distances of the path's ends from the edge's line. With k = 10, nb0
    // = 4 and nb1 = 16 they are -6 and 6, the span is 12 and t is 0.5.
    const float t = -s0 / span;
    // Written as a negation so that a NaN fraction is rejected too.
    if (!(t >= 0.0f && t <= 1.0f)) {
        return CollisionResult::NO_CONTACT;
    }
    // Written on a hit only. Its direction follows from the order of the edge's corners, not from
    // the side the path comes from.
    normal = n;
    return t;
}

} // namespace

BoundingBox::BoundingBox() : CollisionShape(0, Vector3(), true), width(0.0f), height(0.0f) {}

BoundingBox::BoundingBox(std::uint32_t type, int x, int y, int width, int height)
    : BoundingBox(type, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                  static_cast<float>(height)) {}

BoundingBox::BoundingBox(std::uint32_t type, float x, float y, float width, float height)
    : CollisionShape(type, Vector3(x, y, 0.0f), true), width(width), height(height) {}

std::string BoundingBox::describe() const {
    std::ostringstream out;
    out << "BoundingBox with id: " << type << "\nPos: (" << position.x << "," << position.y << ")"
        << " w: " << width << ", h: " << height;
    return out.str();
}

CollisionShape* BoundingBox::clone() const {
    return new BoundingBox(type, position.x, position.y, width, height);
}

// All four sides are inclusive, unlike in intersects: a point on the border counts as contained.
bool BoundingBox::containsPoint(const Vector3& point) const {
    return position.x <= point.x && point.x <= right() && position.y <= point.y &&
           point.y <= bottom();
}

bool BoundingBox::overlaps(const CollisionShape& other, CollisionResult& result) const {
    // The roles swap here: the other shape becomes the receiver and this box the arriving one. No
    // owners are known at this level, hence the two nulls.
    return other.overlapsBox(*this, result, nullptr, nullptr);
}

float BoundingBox::sweep(const Vector3& velocity, const CollisionShape& other,
                         CollisionResult& result) const {
    return other.sweepAgainstBox(velocity, *this, result, nullptr, nullptr);
}

// Outside the box the circle leaves along the line from the nearest box point; with its centre
// on or inside the box it leaves through the nearest side (right, then down, win ties).
Vector3 BoundingBox::pushOutCircle(const CollisionCircle& circle) const {
    const Vector3& c = circle.position;
    const float r = circle.radius;
    // Clamping the centre to the box gives the nearest box point. For a box from 0 to 10 on both
    // axes and a circle at (13, 14) with radius 6, that is (10, 10): the offset is (3, 4), the
    // distance 5, the depth 1 and the result (0.6, 0.8).
    const float nearX = std::fmin(std::fmax(c.x, left()), right());
    const float nearY = std::fmin(std::fmax(c.y, top()), bottom());
    const Vector3 offset(c.x - nearX, c.y - nearY, 0.0f);
    const float distance = length2D(offset);
    if (distance > 0.0f) {
        if (distance >= r) {
            return Vector3();
        }
        const float depth = r - distance;
        return (offset / distance) * depth;
    }
    // With the centre on or in the box there is no direction to divide by, so each candidate
    // carries the centre to one radius beyond a side. For a box from 0 to 10 on both axes, centre
    // (8, 5) and radius 2, they are -10, 4, -7 and 7; the result is (4, 0).
    const float toLeft = (left() - r) - c.x;
    const float toRight = (right() + r) - c.x;
    const float toTop = (top() - r) - c.y;
    const float toBottom = (bottom() + r) - c.y;
    const float horizontal = chooseOffset(toLeft, toRight);
    const float vertical = chooseOffset(toTop, toBottom);
    // When both axes need an equal push, the vertical one is taken.
    if (std::fabs(vertical) <= std::fabs(horizontal)) {
        return Vector3(0.0f, vertical, 0.0f);
    }
    return Vector3(horizontal, 0.0f, 0.0f);
}

Vector3 BoundingBox::pushOutBox(const BoundingBox& box) const {
    if (box.type == 9 && type == 1) {
        // Feet on a floor: lift to 1 pixel above it, however deep the overlap.
        const float feetBottom = box.position.y + box.height;
        // A floor top at 100 with feet at 104 gives a gap of -4 and an offset of -5, which leaves
        // the feet at 99.
        const float gap = top() - feetBottom;
        return Vector3(0.0f, gap - 1.0f, 0.0f);
    }
    const float sLeft = left();
    const float sRight = right();
    const float sTop = top();
    const float sBottom = bottom();
    // mL and mT lie one pixel outside the box's left and top edges, while mR and mB come back to
    // its true right and bottom edges. A push to the left or up therefore ends flush, and one to
    // the right or down leaves a pixel between the boxes.
    const float mL = box.position.x - 1.0f;
    const float mRInner = mL + box.width;
    const float mR = mRInner + 1.0f;
    const float mT = box.position.y - 1.0f;
    const float mBInner = mT + box.height;
    const float mB = mBInner + 1.0f;

    // A side is a candidate only if the box's opposite edge lies strictly within this box's span;
    // otherwise it stays 0, which chooseOffset passes over. With this box from 0 to 100 and the
    // other at x = 90, 20 wide, mR is 110 and drops out, while mL is 89 and gives toRight = 11.
    const float toLeft = (sLeft < mR && mR < sRight) ? sLeft - mR : 0.0f;
    const float toRight = (sLeft < mL && mL < sRight) ? sRight - mL : 0.0f;
    const float up = (sTop < mB && mB < sBottom) ? sTop - mB : 0.0f;
    const float down = (sTop < mT && mT < sBottom) ? sBottom - mT : 0.0f;

    const float horizontal = chooseOffset(toLeft, toRight);
    const float vertical = chooseOffset(up, down);
    if (std::fabs(vertical) <= std::fabs(horizontal)) {
        return Vector3(0.0f, vertical, 0.0f);
    }
    return Vector3(horizontal, 0.0f, 0.0f);
}

// As pushOutCircle, but a centre on or inside the box is sent back against the motion along
// the axis it mostly moves on.
Vector3 BoundingBox::pushOutCircleMoving(const CollisionCircle& circle,
                                         const Vector3& velocity) const {
    const Vector3& c = circle.position;
    const float r = circle.radius;
    const bool inside = left() <= c.x && c.x <= right() && top() <= c.y && c.y <= bottom();
    if (!inside || (velocity.x == 0.0f && velocity.y == 0.0f)) {
        return pushOutCircle(circle);
    }
    if (std::fabs(velocity.x) >= std::fabs(velocity.y)) {
        // The circle goes back to the side it came from, even if another is nearer. Moving right
        // with radius 2 and its centre at x = 3, in a box whose left side is 0, it gets target -2
        // and offset -5.
        const float target = velocity.x > 0.0f ? left() - r : right() + r;
        return Vector3(target - c.x, 0.0f, 0.0f);
    }
    const float target = velocity.y > 0.0f ? top() - r : bottom() + r;
    return Vector3(0.0f, target - c.y, 0.0f);
}

// Per axis the smaller of the two offsets that take the box clear of this one, with a pixel to
// spare; an offset of equal size either way goes against the motion.
Vector3 BoundingBox::pushOutBoxMoving(const BoundingBox& box, const Vector3& velocity) const {
    if (!intersects(box)) {
        return Vector3();
    }
    // After the intersects test toLow is negative and toHigh positive, so the extra pixel
    // lengthens both. With this box from 0 to 100 and the other from 90 to 110, low is -111 and
    // high is 11, and 11 is chosen. On a tie, a speed of zero takes high.
    const auto axis = [](float toLow, float toHigh, float speed) {
        const float low = toLow - 1.0f;
        const float high = toHigh + 1.0f;
        if (std::fabs(low) == std::fabs(high)) {
            return speed > 0.0f ? low : high;
        }
        return std::fabs(low) < std::fabs(high) ? low : high;
    };
    const float x = axis(left() - box.right(), right() - box.position.x, velocity.x);
    const float y = axis(top() - box.bottom(), bottom() - box.position.y, velocity.y);
    // Both axes are filled in, each sufficient by itself to separate the boxes; pushOutBox sets at
    // most one.
    return Vector3(x, y, 0.0f);
}

float BoundingBox::sweepAgainstCircle(const Vector3&, const CollisionCircle&, CollisionResult&,
                                      Collidable*, Collidable*) const {
    return CollisionResult::NO_CONTACT;
}

float BoundingBox::sweepAgainstBox(const Vector3& velocity, const BoundingBox& moving,
                                   CollisionResult& result, Collidable* movingOwner,
                                   Collidable* thisOwner) const {
    if (velocity.x == 0.0f && velocity.y == 0.0f) {
        return CollisionResult::NO_CONTACT;
    }
    // The moving box is shrunk to its centre and this one grown by the same half sizes, which
    // reduces the sweep to a point path against four edges. With this box at x = 100, 50 wide, and
    // a moving box 20 wide, the grown box runs from 90 to 160; a centre at 90 means the right edge
    // touches 100.
    const float halfW = moving.width / 2.0f;
    const float halfH = moving.height / 2.0f;
    const float ex = position.x - halfW;
    const float ey = position.y - halfH;
    const float ew = width + moving.width;
    const float eh = height + moving.height;

    // The whole velocity is swept: the world runs no partial steps.
    const float stepFraction = 0.0f;
    const Vector3 scaled = velocity * (1.0f - stepFraction);
    const Vector3 b0(moving.position.x + halfW, moving.position.y + halfH, 0.0f);
    const Vector3 b1 = b0 + scaled;

    const float eRight = ex + ew;
    const float eBottom = ey + eh;
    const Vector3 corners[4] = {Vector3(ex, ey, 0.0f), Vector3(ex, eBottom, 0.0f),
                                Vector3(eRight, eBottom, 0.0f), Vector3(eRight, ey, 0.0f)};
    // Edges 0 left, 1 bottom, 2 right, 3 top. Walls stop only sideways motion, floors only
    // vertical motion.
    bool counted[4] = {true, true, true, true};
    if (type == 0) {
        counted[1] = counted[3] = false;
    } else if (type == 1) {
        counted[0] = counted[2] = false;
    }

    float best = CollisionResult::NO_CONTACT;
    Vector3 bestNormal;
    for (int edge = 0; edge < 4; ++edge) {
        if (!counted[edge]) {
            continue;
        }
        Vector3 n;
        const float t = crossEdge(b0, b1, corners[edge], corners[(edge + 1) % 4], n);
        // Keeps the earliest crossing; on equal fractions, as at a corner, the lower edge number
        // wins. This relies on NO_CONTACT being larger than any fraction from 0 to 1.
        if (t < best) {
            best = t;
            bestNormal = n;
        }
    }
    if (best == CollisionResult::NO_CONTACT) {
        return best;
    }
    // The contact is recorded with a copy placed where the boxes touch, so the caller's box stays
    // where it was. A velocity of (20, 0) and a fraction of 0.25 shift the copy by 5.
    BoundingBox moved(moving);
    moved.position += velocity * best;
    result.record(moved, *this, movingOwner, thisOwner, &bestNormal, best);
    return best;
}

bool BoundingBox::overlapsCircle(const CollisionCircle& circle, CollisionResult& result,
                                 Collidable* circleOwner, Collidable* thisOwner) const {
    const Vector3& c = circle.position;
    const float r = circle.radius;
    const float sLeft = left();
    const float sRight = right();
    const float sTop = top();
    const float sBottom = bottom();
    const float grownLeft = sLeft - r;
    const float grownRight = sRight + r;
    const float grownTop = sTop - r;
    const float grownBottom = sBottom + r;
    // Quick rejection against the box grown by the radius, borders included. Beside the box's
    // sides this is already the exact answer; only the corner zones need the further test.
    if (!(grownLeft <= c.x && c.x <= grownRight && grownTop <= c.y && c.y <= grownBottom)) {
        return false;
    }
    bool contact = true;
    // Diagonally off a corner the grown box reaches too far. With the corner at (0, 0), radius 5
    // and the centre at (-4, -4), the first test passes, but the distance is about 5.66, so there
    // is no contact.
    if (c.x < sLeft && c.y < sTop) {
        contact = circle.containsPoint(Vector3(sLeft, sTop, 0.0f));
    } else if (c.x < sLeft && c.y > sBottom) {
        contact = circle.containsPoint(Vector3(sLeft, sBottom, 0.0f));
    } else if (c.x > sRight && c.y < sTop) {
        contact = circle.containsPoint(Vector3(sRight, sTop, 0.0f));
    } else if (c.x > sRight && c.y > sBottom) {
        contact = circle.containsPoint(Vector3(sRight, sBottom, 0.0f));
    }
    if (contact) {
        result.record(circle, *this, circleOwner, thisOwner, nullptr, 1.0f);
    }
    return contact;
}

// Strict on all four sides: boxes that only share an edge do not overlap.
bool BoundingBox::intersects(const BoundingBox& other) const {
    return other.right() > left() && right() > other.position.x && other.bottom() > top() &&
           bottom() > other.position.y;
}

bool BoundingBox::overlapsBox(const BoundingBox& box, CollisionResult& result, Collidable* boxOwner,
                              Collidable* thisOwner) const {
    const bool overlap = intersects(box);
    if (overlap) {
        // An overlap has no crossed edge or moment of impact, so it is recorded with a null normal
        // and the fraction 1, as in overlapsCircle.
        result.record(box, *this, boxOwner, thisOwner, nullptr, 1.0f);
    }
    return overlap;
}

} // namespace _PHYSICS
