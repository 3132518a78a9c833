/*
 * Pins the exact matrices that mirroring, flipping, direction and placement give a drawn object,
 * and what a tile copy carries over. Points are row vectors, so translation sits in row 3 and a
 * product applies its left factor first. The images have a null texture, so no window or renderer
 * is needed.
 */
#include <gtest/gtest.h>

#include "Graphics/AnimatedObject.h"
#include "Graphics/Matrix.h"
#include "Graphics/Tile.h"
#include "Platform/Clock.h"
#include "Time/TickTimer.h"

namespace {

using _GRAPHICS::Matrix;

void expectRow(const Matrix& m, int row, float a, float b, float c, float d) {
    EXPECT_EQ(m.m[row][0], a) << "row " << row;
    EXPECT_EQ(m.m[row][1], b) << "row " << row;
    EXPECT_EQ(m.m[row][2], c) << "row " << row;
    EXPECT_EQ(m.m[row][3], d) << "row " << row;
}

class TransformableTest : public ::testing::Test {
protected:
    // Declaration order matters: the timer is built on the clock, and the object on the animations
    // and the timer.
    Platform::ManualClock clock;
    TickTimer timer{clock};
    _GRAPHICS::AnimatedObject::Animations animations{
        {{100.0f, _GRAPHICS::Image(0, 0, 32, 48, nullptr)}}};
    _GRAPHICS::AnimatedObject object{animations, &timer};
};

TEST_F(TransformableTest, WorldMatrixTranslatesAndMirrorsAboutThePivot) {
    Matrix world;
    object.getWorldMatrix(world, Vector3(10, 20, 0));
    EXPECT_EQ(world, Matrix::translation(10, 20, 0));

    object.mirror();
    object.getWorldMatrix(world, Vector3(10, 20, 0));
    expectRow(world, 0, -1, 0, 0, 0);
    // 26 is 10 plus 16, half the image's width of 32; y is not flipped and stays 20.
    expectRow(world, 3, 26, 20, 0, 1);
}

TEST_F(TransformableTest, MirrorTwiceRestores) {
    object.mirror();
    EXPECT_TRUE(object.isMirrored());
    object.mirror();
    EXPECT_FALSE(object.isMirrored());
    EXPECT_EQ(object.local, Matrix::identity());

    object.flipVertical();
    EXPECT_FALSE(object.isMirrored());
    object.flipVertical();
    EXPECT_EQ(object.local, Matrix::identity());
}

TEST_F(TransformableTest, SetDirectionReplacesTheLocalMatrix) {
    object.mirror();
    object.setDirection(Vector3(0, 2, 0));
    // The direction's length of 2 is normalised away, leaving entries of 1, and the -1 from
    // mirror() is gone although isMirrored() stays true.
    expectRow(object.local, 0, 0, -1, 0, 0);
    expectRow(object.local, 1, 1, 0, 0, 0);
    EXPECT_TRUE(object.isMirrored());
}

TEST(MatrixTest, ProductAppliesLeftThenRight) {
    // Mirror, then move: a point at x = 3 ends at -3 + 10.
    const Matrix m = Matrix::diag(-1, 1, 1, 1) * Matrix::translation(10, 0, 0);
    const Matrix p = Matrix::translation(3, 0, 0) * m;
    EXPECT_EQ(p.m[3][0], 7.0f);
}

TEST(TileTest, CopyGetsAFreshTransformAndComparesByPlaceAndImage) {
    const _GRAPHICS::Image image(0, 0, 32, 16, nullptr);
    _GRAPHICS::Tile tile(4.5f, 6.0f, &image);
    tile.mirror();
    tile.visible = false;
    const _GRAPHICS::Tile copy(tile);
    EXPECT_FALSE(copy.isMirrored());
    EXPECT_FALSE(copy.isVisible());
    EXPECT_TRUE(copy == tile);
    // 4.5 is cut to 4, and the pivot is half of 32 by 16. The draw centre points into the image
    // itself, which must therefore outlive the tile.
    EXPECT_EQ(copy.getIntX(), 4);
    EXPECT_EQ(*copy.getPivot(), Vector3(16, 8, 0));
    EXPECT_EQ(copy.getDrawCenter(), &image.center);

    _GRAPHICS::Tile other(0, 0, nullptr);
    other.mirror();
    other = tile;
    EXPECT_TRUE(other.isMirrored()); // assignment keeps the transform
    EXPECT_EQ(other.getImage(), &image);
}

} // namespace
