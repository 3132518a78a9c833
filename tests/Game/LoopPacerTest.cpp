#include <gtest/gtest.h>

#include "Game/Game.h"
#include "Game/LoopPacer.h"
#include "Platform/Clock.h"

namespace {

// The menu and game over: drawn when shown anew, when the window asks, and when what they show
// changed, but never twice within a sixtieth of a second.
TEST(LoopPacer, UnchangingScreensAreDrawnOnlyWhenShownAnewAskedForOrChanged) {
    Platform::ManualClock clock;
    LoopPacer pacer(clock);
    const int menu = Game::STATE_MENU, over = Game::STATE_GAME_OVER;
    EXPECT_TRUE(pacer.staticFrameWanted(menu, 0, "cursor 1")) << "the first frame";
    pacer.staticFrameDrawn(menu, 0, "cursor 1");
    clock.advanceMs(4.0);
    EXPECT_FALSE(pacer.staticFrameWanted(menu, 0, "cursor 1"));
    EXPECT_FALSE(pacer.staticFrameWanted(menu, 0, "cursor 2")) << "changed, but within 1/60 s";
    EXPECT_TRUE(pacer.staticFrameWanted(menu, 1, "cursor 1")) << "the window was uncovered";
    EXPECT_TRUE(pacer.staticFrameWanted(over, 0, "cursor 1")) << "another screen";
    clock.advanceMs(13.0);
    EXPECT_TRUE(pacer.staticFrameWanted(menu, 0, "cursor 2"));
    clock.advanceMs(10000.0);
    EXPECT_FALSE(pacer.staticFrameWanted(menu, 0, "cursor 1")) << "unchanged: never again";
}

// A step that wakes a little late keeps the schedule; one later than that starts it afresh.
TEST(LoopPacer, LateStepsCarryUpToTwoMillisecondsIntoTheNext) {
    Platform::ManualClock clock;
    LoopPacer pacer(clock);
    const double step = 1000.0 / 60.0;
    EXPECT_EQ(pacer.stepThresholdMs(), step);
    pacer.stepped(step + 0.5);
    EXPECT_DOUBLE_EQ(pacer.stepThresholdMs(), step - 0.5);
    pacer.stepped(step - 0.5 + 1.9);
    EXPECT_DOUBLE_EQ(pacer.stepThresholdMs(), step - 1.9);
    pacer.stepped(20.0); // the manual clock's 4 ms passes: 3.33 ms late every time
    EXPECT_EQ(pacer.stepThresholdMs(), step);
    pacer.stepped(step + 0.7);
    pacer.restart(); // a load: nothing carried over
    EXPECT_EQ(pacer.stepThresholdMs(), step);
}

} // namespace
