// Scripts and recordings may hold any int as motion or wheel notches: the input state never
// overflows a sum (undefined behaviour, caught by the sanitizer), the wheel's sum stops at the
// ends of int, and the cursor stops at the picture's edges however far it is pushed.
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
    // Only the motion that moved the cursor is kept: to the right and top edges.
    EXPECT_EQ(dx, InputState::kCursorMaxX - InputState::kCursorStartX);
    EXPECT_EQ(dy, -InputState::kCursorStartY);
    EXPECT_EQ(wheel, INT_MAX);
    EXPECT_EQ(input.cursorX(), InputState::kCursorMaxX);
    EXPECT_EQ(input.cursorY(), 0);

    input.wheel(INT_MIN);
    input.mouseMotion(INT_MIN, INT_MAX);
    input.takeMouseDeltas(dx, dy, wheel);
    EXPECT_EQ(wheel, INT_MIN);
    EXPECT_EQ(dx, -InputState::kCursorMaxX);
    EXPECT_EQ(dy, InputState::kCursorMaxY);
    EXPECT_EQ(input.cursorX(), 0);
    EXPECT_EQ(input.cursorY(), InputState::kCursorMaxY);

    // To the far corners: the cursor stops at the picture's corner.
    input.moveCursorTo(INT_MAX, INT_MIN);
    EXPECT_EQ(input.cursorX(), InputState::kCursorMaxX);
    EXPECT_EQ(input.cursorY(), 0);
    input.moveCursorTo(INT_MIN, INT_MAX);
    EXPECT_EQ(input.cursorX(), 0);
    EXPECT_EQ(input.cursorY(), InputState::kCursorMaxY);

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
