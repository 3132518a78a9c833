// Scripts and recordings may hold any int as motion or wheel notches: the input state's sums
// stop at the ends of int instead of overflowing (undefined behaviour, caught by the sanitizer).
#include <gtest/gtest.h>

#include <climits>

#include "Platform/InputState.h"

namespace Platform {
namespace {

TEST(InputStateOverflow, HugeMotionAndWheelSaturate) {
    InputState input;
    int dx = 0, dy = 0, wheel = 0;
    input.wheel(20'000'000); // 2.4e9 wheel units
    input.mouseMotion(INT_MAX, INT_MIN);
    input.mouseMotion(INT_MAX, -1);
    input.takeMouseDeltas(dx, dy, wheel);
    EXPECT_EQ(dx, INT_MAX);
    EXPECT_EQ(dy, INT_MIN);
    EXPECT_EQ(wheel, INT_MAX);
    EXPECT_EQ(input.cursorX(), INT_MAX);
    EXPECT_EQ(input.cursorY(), InputState::kCursorStartY + INT_MIN - 1);

    input.wheel(INT_MIN);
    input.mouseMotion(INT_MIN, INT_MAX);
    input.takeMouseDeltas(dx, dy, wheel);
    EXPECT_EQ(wheel, INT_MIN);
    EXPECT_EQ(dx, INT_MIN);

    const int x = input.cursorX();
    const int y = input.cursorY();
    // To the far corners and back: the motion toward them is dropped again.
    input.moveCursorTo(INT_MIN, INT_MAX);
    EXPECT_EQ(input.cursorX(), INT_MIN);
    EXPECT_EQ(input.cursorY(), INT_MAX);
    input.discardMouseDeltas();
    EXPECT_EQ(input.cursorX(), x);
    EXPECT_EQ(input.cursorY(), y);

    // Ordinary motion is summed as before.
    InputState plain;
    plain.mouseMotion(5, -3);
    plain.mouseMotion(2, 1);
    plain.wheel(-2);
    plain.takeMouseDeltas(dx, dy, wheel);
    EXPECT_EQ(dx, 7);
    EXPECT_EQ(dy, -2);
    EXPECT_EQ(wheel, -240);
    EXPECT_EQ(plain.cursorX(), InputState::kCursorStartX + 7);
}

} // namespace
} // namespace Platform
