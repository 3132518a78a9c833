/*
 * Tests how AnimatedObject steps through frames, with time moved by hand. wait() advances the
 * clock and has the timer sample it, and after that advance() compares the time on the frame with
 * the frame's delay. A step or a real switch of animation restarts that time and, when the frame
 * changes, runs the callback; the tests count these calls or record the frame they see.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Graphics/AnimatedObject.h"
#include "Platform/Clock.h"
#include "Time/TickTimer.h"

namespace {

using _GRAPHICS::AnimatedObject;
using _GRAPHICS::AnimationFrame;
using _GRAPHICS::Image;

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        // Animation 0: three frames of 100 ms, 10, 20 and 30 px wide; animation 1: one frame.
        animations.push_back({{100.0f, Image(0, 0, 10, 10, nullptr)},
                              {100.0f, Image(0, 0, 20, 10, nullptr)},
                              {100.0f, Image(0, 0, 30, 10, nullptr)}});
        animations.push_back({{50.0f, Image(0, 0, 40, 40, nullptr)}});
    }

    // Advances the clock and takes the timer's sample, as each frame of the main loop does.
    void wait(double ms) {
        clock.advanceMs(ms);
        timer.update();
    }

    // Declared before the timer, which is built from it; members are built in the order of their
    // declaration and destroyed in reverse.
    Platform::ManualClock clock;
    TickTimer timer{clock};
    AnimatedObject::Animations animations;
};

TEST_F(AnimationTest, FrameChangesOnlyAfterItsDelay) {
    AnimatedObject object(animations, &timer);
    int callbacks = 0;
    object.setCallback([&] { ++callbacks; });
    const struct {
        double at; // total ms since the frame started
        int frame;
    } steps[] = {{90, 0}, {100, 0}, {101, 1}};
    double now = 0;
    for (const auto& s : steps) {
        // The steps hold totals, so the waits are 90, 10 and 1 ms. At exactly 100 the frame still
        // stays.
        wait(s.at - now);
        now = s.at;
        object.advance();
        EXPECT_EQ(object.getFrame(), s.frame) << s.at;
    }
    EXPECT_EQ(callbacks, 1);
    // The timer was restarted: another 100 ms keeps frame 1, 101 ms more steps once.
    wait(100);
    object.advance();
    EXPECT_EQ(object.getFrame(), 1);
    // Far more than one delay has passed, yet one call to advance() makes one step; lost time is
    // not caught up.
    wait(500);
    object.advance();
    EXPECT_EQ(object.getFrame(), 2);
    EXPECT_EQ(object.currentImage().width, 30);
}

TEST_F(AnimationTest, WrapSetsFinishedAndCallsBack) {
    AnimatedObject object(animations, &timer);
    std::vector<int> shown;
    // Recording the frame inside the callback shows that the new frame is already set when the
    // callback runs. The third call sees 0, the wrap.
    object.setCallback([&] { shown.push_back(object.getFrame()); });
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(object.isFinished());
        wait(101);
        object.advance();
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(object.isFinished());
    wait(101);
    EXPECT_TRUE(object.advance()); // stays finished while looping
    EXPECT_EQ(object.getFrame(), 1);
}

TEST_F(AnimationTest, OneFrameAnimationFinishesWithoutCallback) {
    AnimatedObject object(animations, &timer);
    // Switched before the callback is set, so the switch itself is not counted.
    object.setAnimation(1);
    int callbacks = 0;
    object.setCallback([&] { ++callbacks; });
    // 51 ms passes the only frame's delay of 50: the animation is finished, but the frame stays 0
    // and there is no change to report.
    wait(51);
    EXPECT_TRUE(object.advance());
    EXPECT_EQ(callbacks, 0);
}

TEST_F(AnimationTest, SetAnimationWithTheCurrentIndexChangesNothing) {
    AnimatedObject object(animations, &timer);
    int callbacks = 0;
    object.setCallback([&] { ++callbacks; });
    // Three steps lead from frame 0 through 1 and 2 back to 0 and set finished, the state that
    // setAnimation(0) must leave alone.
    for (int i = 0; i < 3; ++i) {
        wait(101);
        object.advance();
    }
    ASSERT_TRUE(object.isFinished());
    callbacks = 0;
    wait(60);
    object.setAnimation(0);
    EXPECT_TRUE(object.isFinished());
    EXPECT_EQ(callbacks, 0);
    wait(41); // 101 ms on the frame: the timer was not restarted
    object.advance();
    EXPECT_EQ(object.getFrame(), 1);

    wait(30);
    object.setAnimation(1);
    EXPECT_EQ(callbacks, 2); // the advance above, then the switch to frame 0
    EXPECT_EQ(object.getAnimation(), 1);
    EXPECT_EQ(object.getFrame(), 0);
    EXPECT_FALSE(object.isFinished());
    // Had the 30 ms from before the switch counted, this would make 80 and pass the delay of 50.
    // After the restart it is exactly 50, which is not enough.
    wait(50);
    object.advance();
    EXPECT_FALSE(object.isFinished()); // restarted by the switch
}

TEST_F(AnimationTest, ResetAnimationDoesNotCallBack) {
    AnimatedObject object(animations, &timer);
    object.setAnimation(1);
    int callbacks = 0;
    object.setCallback([&] { ++callbacks; });
    // Goes from animation 1 back to 0 silently, where setAnimation would have called back.
    object.resetAnimation();
    EXPECT_EQ(object.getAnimation(), 0);
    EXPECT_EQ(object.getFrame(), 0);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(AnimationTest, HandleIsTakenAndGivenBack) {
    int handle = TickTimer::NO_HANDLE;
    {
        // The inner block ends the object's life, so that the return of its timer handle can be
        // checked afterwards.
        AnimatedObject object(animations, &timer);
        handle = object.getTimerHandle();
        EXPECT_TRUE(timer.handleInUse(handle));
        // Half the size of the first image, 10 x 10.
        EXPECT_EQ(*object.getPivot(), Vector3(5, 5, 0));
    }
    EXPECT_FALSE(timer.handleInUse(handle));
}

} // namespace
