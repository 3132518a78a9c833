/*
 * Pins down the geometry of boxes and circles: resting overlap, point containment, pushing one box
 * out of another, and sweeping a shape along a motion. Overlaps and sweeps report into a
 * CollisionResult, which keeps the earliest contact by its time. An overlap has time 1, a sweep
 * gives the fraction of the motion travelled before the hit, and 2 stands for no contact. Box
 * types matter as well as positions, since a floor of type 1 treats feet and sideways motion
 * differently from a wall of type 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Physics/BoundingBox.h"
#include "Physics/Collidable.h"
#include "Physics/CollisionCircle.h"
#include "Physics/CollisionResult.h"

namespace {

using _PHYSICS::BoundingBox;
using _PHYSICS::CollisionCircle;

TEST(CollisionShapeTest, BoxesSharingAnEdgeDoNotOverlap) {
    CollisionResult result;
    const BoundingBox a(0, 0, 0, 10, 10);
    EXPECT_FALSE(a.overlaps(BoundingBox(0, 10, 0, 10, 10), result));
    EXPECT_FALSE(a.overlaps(BoundingBox(0, 0, 10, 10, 10), result));
    EXPECT_EQ(result.time, CollisionResult::NO_CONTACT);
    EXPECT_FALSE(result.shapeA);

    const BoundingBox moved(0, 9.5f, 0.0f, 10.0f, 10.0f);
    // The call ends in moved testing a, which makes a the argument and so shape A. The boxes share
    // the strip from 9.5 to 10.
    EXPECT_TRUE(a.overlaps(moved, result));
    EXPECT_EQ(result.time, 1.0f);
    // Shape A is the argument of the test that found the contact, shape B the tested box.
    EXPECT_EQ(result.shapeA->position.x, 0.0f);
    EXPECT_EQ(result.shapeB->position.x, 9.5f);
}

TEST(CollisionShapeTest, CirclesTouchingCountAsContact) {
    CollisionResult result;
    const CollisionCircle a(0, 0, 0, 3);
    // The centres are 5 apart (a 3-4-5 triangle) and the radii add up to 3 + 2 = 5, which counts
    // as contact, unlike two boxes sharing an edge. With 1.99 the sum falls just short.
    EXPECT_TRUE(a.overlaps(CollisionCircle(0, 3, 4, 2), result));
    EXPECT_FALSE(a.overlaps(CollisionCircle(0, 3, 4, 1.99f), result));
}

TEST(CollisionShapeTest, BoxAndCircleContactRespectsCorners) {
    const BoundingBox box(0, 0, 0, 10, 10);
    // Beside an edge the distance to that edge counts, near a corner the distance to the corner. A
    // centre at (-2, -2) is about 2.83 from the corner, too far for radius 2, while (12, 12) is
    // equally far from the opposite corner and radius 3 reaches it.
    const struct {
        float x, y, r;
        bool contact;
    } cases[] = {
        {5, 5, 1, true},  // inside
        {-2, 5, 2, true}, // side band, touching
        {-2.5f, 5, 2, false},
        {-2, -2, 2, false}, // diagonal: in the grown box but the corner is outside the circle
        {-1, -1, 2, true},  // corner inside the circle
        {12, 12, 3, true},
    };
    for (const auto& c : cases) {
        CollisionResult result;
        const CollisionCircle circle(0, c.x, c.y, c.r);
        EXPECT_EQ(box.overlaps(circle, result), c.contact) << c.x << "," << c.y;
        CollisionResult reverse;
        EXPECT_EQ(circle.overlaps(box, reverse), c.contact) << c.x << "," << c.y;
        if (c.contact) {
            // Either way round the circle is shape A.
            EXPECT_FALSE(result.shapeA->isBox);
            EXPECT_FALSE(reverse.shapeA->isBox);
        }
    }
}

TEST(CollisionShapeTest, ContainsPointIncludesEdges) {
    const BoundingBox box(0, 0, 0, 10, 20);
    for (const Vector3& p : {Vector3(0, 0, 0), Vector3(10, 20, 0), Vector3(0, 20, 0),
                             Vector3(10, 0, 0), Vector3(5, 10, 0)}) {
        EXPECT_TRUE(box.containsPoint(p)) << p.x << "," << p.y;
    }
    EXPECT_FALSE(box.containsPoint(Vector3(10.01f, 5, 0)));
    EXPECT_FALSE(box.containsPoint(Vector3(5, -0.01f, 0)));
    const CollisionCircle circle(0, 0, 0, 5);
    EXPECT_TRUE(circle.containsPoint(Vector3(3, 4, 0)));
    // The z difference counts too: 9 + 16 + 1 = 26 exceeds the squared radius 25.
    EXPECT_FALSE(circle.containsPoint(Vector3(3, 4, 1)));
}

struct PushCase {
    const char* name;
    BoundingBox s;
    BoundingBox m;
    // The offset to add to m's position to bring it out of s; zero means that m is left where it
    // is.
    Vector3 push;
};

TEST(CollisionShapeTest, BoxPushOut) {
    // Pushes left and up end flush with the edge, pushes right and down leave 1 px, and the
    // smaller one wins. In the corner case right is 100 - 90 + 1 = 11 and down is 20 - 15 + 1 = 6,
    // so down is taken. Feet (type 9) on a type 1 floor are instead set 1 px above its top from
    // either side: a bottom at 120.5 moves by 99 - 120.5 = -21.5, one at 85 by +14.
    const PushCase cases[] = {
        {"spans S vertically", BoundingBox(0, 0, 0, 100, 20), BoundingBox(0, 10, -5, 20, 40),
         Vector3(0, 0, 0)},
        {"corner: down beats right", BoundingBox(0, 0, 0, 100, 20), BoundingBox(0, 90, 15, 20, 20),
         Vector3(0, 6, 0)},
        {"feet over floor", BoundingBox(1, 0, 100, 200, 20),
         BoundingBox(9, 50.0f, 90.5f, 10.0f, 30.0f), Vector3(0, -21.5f, 0)},
        {"feet above floor", BoundingBox(1, 0, 100, 200, 20), BoundingBox(9, 50, 80, 10, 5),
         Vector3(0, 14, 0)},
        {"feet on a wall are pushed normally", BoundingBox(0, 0, 100, 200, 20),
         BoundingBox(9, 50, 98, 10, 10), Vector3(0, -8, 0)},
        {"left of a tall wall", BoundingBox(0, 100, 0, 50, 200), BoundingBox(3, 95, 50, 10, 20),
         Vector3(-5, 0, 0)},
        {"right of a tall wall", BoundingBox(0, 100, 0, 50, 200), BoundingBox(3, 145, 50, 10, 20),
         Vector3(6, 0, 0)},
        // mL = 114, mR = 136: left = -36, right = +36; the tie goes right.
        {"left/right tie", BoundingBox(0, 100, 0, 50, 200), BoundingBox(3, 115, 50, 21, 20),
         Vector3(36, 0, 0)},
        // mT = 114, mB = 136: up = -36, down = +36; the tie goes down.
        {"up/down tie", BoundingBox(0, 0, 100, 200, 50), BoundingBox(3, 50, 115, 20, 21),
         Vector3(0, 36, 0)},
        // Equal magnitudes on both axes: vertical wins.
        {"axis tie", BoundingBox(0, 0, 0, 100, 100), BoundingBox(3, 95, 95, 20, 20),
         Vector3(0, 6, 0)},
    };
    for (const PushCase& c : cases) {
        EXPECT_EQ(c.s.pushOutBox(c.m), c.push) << c.name;
    }
}

TEST(CollisionShapeTest, PushesLeaveTouchingOrAOnePixelGap) {
    const BoundingBox wall(0, 100, 0, 50, 200);
    BoundingBox left(3, 95, 50, 10, 20);
    left.position += wall.pushOutBox(left);
    // Flush is enough on this side, since boxes sharing an edge do not intersect.
    EXPECT_EQ(left.right(), wall.left());
    EXPECT_FALSE(wall.intersects(left));
    BoundingBox right(3, 145, 50, 10, 20);
    right.position += wall.pushOutBox(right);
    EXPECT_EQ(right.left(), wall.right() + 1.0f);
}

TEST(CollisionResultTest, RecordKeepsTheEarliestAndTheLastOfEqualTimes) {
    const BoundingBox first(0, 1, 0, 1, 1);
    const BoundingBox second(0, 2, 0, 1, 1);
    const BoundingBox third(0, 3, 0, 1, 1);
    CollisionResult result;
    // Time 0 is not accepted as a contact, so the result keeps its initial 2.
    result.record(first, first, nullptr, nullptr, nullptr, 0.0f);
    EXPECT_FALSE(result.shapeA);
    EXPECT_EQ(result.time, 2.0f);

    result.record(first, first, nullptr, nullptr, nullptr, 1.0f);
    result.handled = true;
    const Vector3 normal(0, -1, 0);
    // An equal time replaces the stored contact, and handled is cleared so that the new one can be
    // dispatched.
    result.record(second, first, nullptr, nullptr, &normal, 1.0f);
    EXPECT_EQ(result.shapeA->position.x, 2.0f);
    EXPECT_EQ(result.normal, normal);
    EXPECT_FALSE(result.handled);

    result.record(third, first, nullptr, nullptr, nullptr, 0.5f);
    result.record(first, first, nullptr, nullptr, nullptr, 1.0f);
    EXPECT_EQ(result.shapeA->position.x, 3.0f);
    EXPECT_EQ(result.time, 0.5f);
    // A null normal resets the stored one to zero, so nothing is left over from the contact that
    // was replaced.
    EXPECT_EQ(result.normal, Vector3(0, 0, 0));
    result.record(first, first, nullptr, nullptr, nullptr, 1.5f);
    EXPECT_EQ(result.time, 0.5f);
}

struct CountingReceiver : _PHYSICS::Collidable {
    int calls = 0;
    // Replaces collide itself, so deliveries are counted before any choice of handler.
    void collide(CollisionResult&) override { ++calls; }
};

TEST(CollisionResultTest, DispatchDeliversOnce) {
    CountingReceiver a;
    CountingReceiver b;
    CollisionResult result;
    const BoundingBox box(0, 0, 0, 1, 1);
    result.record(box, box, &a, &b, nullptr, 1.0f);
    result.dispatch();
    result.dispatch();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_TRUE(result.handled);
}

TEST(CollisionShapeTest, SweptBoxHitsTheExpandedEdge) {
    // A 10x10 box falling 20 px towards a floor whose top is 15 px below its bottom.
    const BoundingBox floor(1, 0, 30, 100, 10);
    const BoundingBox moving(9, 20, 5, 10, 10);
    CollisionResult result;
    // The bottom is at 15 and the floor's top at 30, so the box covers 15 of its 20 px: 0.75.
    // Shape A is stored where it stands at the hit, at y = 5 + 15 = 20.
    const float t = moving.sweep(Vector3(0, 20, 0), floor, result);
    EXPECT_FLOAT_EQ(t, 0.75f);
    EXPECT_EQ(result.time, t);
    // The edge (length 110) is normalised through the rounded reciprocal of its length, which
    // leaves the normal one ulp short of -1.
    EXPECT_EQ(result.normal, Vector3(0, -0.99999994f, 0));
    EXPECT_FLOAT_EQ(result.shapeA->position.y, 20.0f);
    EXPECT_EQ(result.shapeB->type, 1u);

    // A floor does not stop sideways motion; a wall does.
    CollisionResult sideways;
    const BoundingBox beside(9, -20, 30, 10, 10);
    // The box is level with the floor and would run into its side, so the type alone lets it
    // through. Nothing is recorded, and the same result can be used for the wall, which is 10 px
    // away: 10 / 20 = 0.5.
    EXPECT_EQ(beside.sweep(Vector3(20, 0, 0), floor, sideways), 2.0f);
    const BoundingBox wall(0, 0, 30, 100, 10);
    EXPECT_FLOAT_EQ(beside.sweep(Vector3(20, 0, 0), wall, sideways), 0.5f);
    EXPECT_EQ(sideways.normal, Vector3(-1, 0, 0));

    CollisionResult still;
    EXPECT_EQ(moving.sweep(Vector3(0, 0, 0), floor, still), 2.0f);
}

TEST(CollisionShapeTest, SweptCircleHitsAtTheTouchingPoint) {
    const CollisionCircle target(0, 10, 0, 2);
    const CollisionCircle moving(0, 0, 0, 1);
    CollisionResult result;
    const float t = moving.sweep(Vector3(10, 0, 0), target, result);
    // The circles touch when their centres are 1 + 2 = 3 apart, which is at x = 7, or 7 / 10 of
    // the motion.
    EXPECT_FLOAT_EQ(t, 0.7f);
    EXPECT_FLOAT_EQ(result.shapeA->position.x, 7.0f);
    // For circles the normal points from the moving one to the target, along the motion here; the
    // swept box above got one pointing back against its motion.
    EXPECT_EQ(result.normal, Vector3(1, 0, 0));

    CollisionResult away;
    EXPECT_EQ(moving.sweep(Vector3(-10, 0, 0), target, away), 2.0f);
    CollisionResult past;
    // The path passes 5 px from the target's centre, more than the 3 px at which the circles would
    // touch.
    EXPECT_EQ(moving.sweep(Vector3(10, 0, 0), CollisionCircle(0, 10, 5, 2), past), 2.0f);
    // Boxes and circles never meet in a sweep.
    CollisionResult mixed;
    EXPECT_EQ(BoundingBox(0, 0, 0, 1, 1).sweep(Vector3(10, 0, 0), target, mixed), 2.0f);
}

TEST(CollisionShapeTest, DescribeNamesTheShape) {
    EXPECT_EQ(BoundingBox(3, 1.5f, 2.0f, 10.0f, 20.0f).describe(),
              "BoundingBox with id: 3\nPos: (1.5,2) w: 10, h: 20");
    EXPECT_EQ(CollisionCircle(4, 1, 2, 2.5f).describe(),
              "CollisionCircle with id: 4\nPos: (1,2) r: 2.5");
    // The temporary circle is gone after this line, so the copy has to stand on its own; it
    // belongs to the caller and keeps its concrete kind behind the base pointer.
    std::unique_ptr<_PHYSICS::CollisionShape> copy(CollisionCircle(4, 1, 2, 2.5f).clone());
    EXPECT_EQ(copy->describe(), "CollisionCircle with id: 4\nPos: (1,2) r: 2.5");
}

} // namespace
