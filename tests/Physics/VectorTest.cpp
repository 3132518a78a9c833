/*
 * Pins down the arithmetic that physics positions rest on. The vector tests compare mostly exact
 * floats, so a change in rounding shows up as well as a wrong formula. The object tests cover
 * conversion to whole coordinates and copying.
 */
#include <gtest/gtest.h>

#include "Physics/PhysicalObject.h"
#include "Physics/Vector3.h"

namespace {

TEST(VectorTest, DivisionMultipliesByTheRoundedReciprocal) {
    EXPECT_EQ(Vector3(1, 1, 1) / 3.0f, Vector3(1, 1, 1) * 0.33333334f);
    // A true division would give 1.66666663, 2.33333325, 3.33333325.
    const Vector3 q = Vector3(5, 7, 10) / 3.0f;
    // The reciprocal of 3 rounds up to 0.33333334, and the products carry that excess.
    EXPECT_EQ(q.x, 1.66666675f);
    EXPECT_EQ(q.y, 2.33333349f);
    EXPECT_EQ(q.z, 3.33333349f);
}

TEST(VectorTest, TwoDimensionalHelpersIgnoreZ) {
    EXPECT_EQ(length2D(Vector3(3, 4, 7)), 5.0f);
    EXPECT_EQ(dot2D(Vector3(1, 2, 9), Vector3(3, 4, 9)), 11.0f);
    // A quarter turn, (x, y) to (-y, x), with z set to 0.
    EXPECT_EQ(perpendicular(Vector3(1, 0, 5)), Vector3(0, 1, 0));
    EXPECT_EQ(perpendicular(Vector3(0, 1, 0)), Vector3(-1, 0, 0));
    const Vector3 n = normalize2D(Vector3(3, 4, 10));
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    // z is left out of the length but still divided by it: 10 / 5 = 2.
    EXPECT_FLOAT_EQ(n.z, 2.0f);
}

TEST(VectorTest, ArithmeticIsComponentWise) {
    Vector3 a(1, 2, 0);
    a += Vector3(0.5f, -1, 0);
    EXPECT_EQ(a, Vector3(1.5f, 1, 0));
    EXPECT_EQ(a - Vector3(1, 1, 0), Vector3(0.5f, 0, 0));
    EXPECT_EQ(-a, Vector3(-1.5f, -1, 0));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(Vector3(), Vector3(0, 0, 0));
}

TEST(PhysicalObjectTest, IntegerCoordinatesTruncateTowardZero) {
    // Rounding down would give -3 for -2.7 and -1 for -0.5.
    const struct {
        float x, y;
        int ix, iy;
    } cases[] = {{-2.7f, 2.7f, -2, 2}, {-0.5f, 0.99f, 0, 0}, {10.9f, -3.5f, 10, -3}};
    for (const auto& c : cases) {
        const _PHYSICS::PhysicalObject object(c.x, c.y);
        EXPECT_EQ(object.getIntX(), c.ix) << c.x;
        EXPECT_EQ(object.getIntY(), c.iy) << c.y;
    }
}

TEST(PhysicalObjectTest, CopyKeepsPositionAndBoxesInOrder) {
    _PHYSICS::PhysicalObject source(Vector3(4, 5, 0));
    for (int i = 0; i < 3; ++i) {
        source.boxes.emplace_back(static_cast<std::uint32_t>(i), i, 2 * i, 10 + i, 20);
    }
    const _PHYSICS::PhysicalObject copy(source);
    EXPECT_EQ(copy.position, Vector3(4, 5, 0));
    ASSERT_EQ(copy.boxes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.boxes[i].type, static_cast<std::uint32_t>(i));
        EXPECT_EQ(copy.boxes[i].position, Vector3(static_cast<float>(i), 2.0f * i, 0));
        EXPECT_EQ(copy.boxes[i].width, 10.0f + i);
    }
    // The copy must hand out its own boxes, not the source's.
    EXPECT_EQ(copy.getCollisionBoxes(), &copy.boxes);
}

} // namespace
