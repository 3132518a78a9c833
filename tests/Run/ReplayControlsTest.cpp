// The keys of a replay's viewer, and the pace it keeps on the real clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/KeyCodes.h"
#include "Run/ReplayViewer.h"

using Kind = Platform::InjectedEvent::Kind;

TEST(ReplayControls, KeysStepTheSpeedPauseAndLeaveAndTheGameSeesNoneOfTheViewersInput) {
    ReplayControls controls;
    EXPECT_EQ(controls.label(), "REPLAY 1X");
    const struct {
        Platform::InjectedEvent event;
        bool viewers;
        const char* label;
    } steps[] = {
        {{Kind::KeyDown, Platform::Key::Right}, true, "REPLAY 2X"},
        {{Kind::KeyUp, Platform::Key::Right}, true, "REPLAY 2X"},
        {{Kind::KeyDown, Platform::Key::Right}, true, "REPLAY 4X"},
        {{Kind::KeyDown, Platform::Key::Right}, true, "REPLAY 8X"},
        {{Kind::KeyDown, Platform::Key::Right}, true, "REPLAY 8X"}, // the fastest
        {{Kind::KeyDown, Platform::Key::Space}, true, "REPLAY PAUSED"},
        {{Kind::KeyDown, Platform::Key::Space}, true, "REPLAY 8X"},
        {{Kind::KeyDown, Platform::Key::Left}, true, "REPLAY 4X"},
        {{Kind::KeyDown, Platform::Key::Left}, true, "REPLAY 2X"},
        {{Kind::KeyDown, Platform::Key::Left}, true, "REPLAY 1X"},
        {{Kind::KeyDown, Platform::Key::Left}, true, "REPLAY 1/2X"},
        {{Kind::KeyDown, Platform::Key::Left}, true, "REPLAY 1/4X"},
        {{Kind::KeyDown, Platform::Key::Left}, true, "REPLAY 1/4X"}, // the slowest
        {{Kind::KeyDown, Platform::Key::D}, true, "REPLAY 1/4X"},
        {{Kind::MouseMove, 5, 3}, true, "REPLAY 1/4X"},
        {{Kind::ButtonDown, 0}, true, "REPLAY 1/4X"},
        {{Kind::Wheel, 1}, true, "REPLAY 1/4X"},
        {{Kind::FocusLost}, true, "REPLAY 1/4X"},
        {{Kind::DisplayToggle}, false, "REPLAY 1/4X"},
    };
    // One ReplayControls goes through all the rows, so each label depends on the rows before it
    // and their order matters. A pause keeps the speed: 8X, paused, then 8X again. Releasing a key
    // is taken from the game but changes nothing, and the display toggle is the one row left to
    // the game.
    for (const auto& step : steps) {
        EXPECT_EQ(controls.handle(step.event), step.viewers) << step.label;
        EXPECT_EQ(controls.label(), step.label);
        EXPECT_FALSE(controls.leaving());
    }
    // Both events set leaving, so each gets a fresh object. They differ in the return value:
    // Escape is kept from the game, while Close is passed on to it.
    ReplayControls escape, close;
    EXPECT_TRUE(escape.handle({Kind::KeyDown, Platform::Key::Escape}));
    EXPECT_TRUE(escape.leaving());
    EXPECT_FALSE(close.handle({Kind::Close})) << "the game closes as it would";
    EXPECT_TRUE(close.leaving());
}

namespace {
// Real time that wakes exactly when asked.
class ExactClock final : public Platform::Clock {
public:
    std::int64_t counter() const override { return now_; }
    std::int64_t frequency() const override { return 1'000'000'000; }
    void sleep(int milliseconds) override { now_ += milliseconds * 1'000'000LL; }
    // A due time already past leaves the clock where it is, so it never runs backwards.
    void sleepUntil(std::int64_t due, int) override { now_ = std::max(now_, due); }

private:
    std::int64_t now_ = 5'000'000'000;
};
} // namespace

TEST(PacedClock, ARecordedSleepLastsItsLengthOverTheSpeedOnTheRealClock) {
    for (const double speed : {0.25, 1.0, 8.0}) {
        Platform::ManualClock recorded;
        ExactClock real;
        // Every recorded sleep lasts 16,000,000 ticks whatever length is asked for, so ten calls
        // of sleep(4) add up to 160,000,000 and not 40,000,000.
        recorded.setSleepSource([] { return std::optional<std::int64_t>(16'000'000); });
        PacedClock paced(recorded, real);
        paced.setSpeed(speed);
        const std::int64_t realStart = real.counter();
        for (int i = 0; i < 10; ++i) {
            paced.sleep(4);
        }
        EXPECT_EQ(paced.counter() - Platform::ManualClock::kFrequency, 160'000'000)
            << "the game sees the recorded times";
        // At speed 0.25 the real clock must move 640,000,000 ns, at 8 only 20,000,000. Exact
        // equality works because ExactClock wakes on the very tick asked for and 16,000,000
        // divides evenly by each speed.
        EXPECT_EQ(real.counter() - realStart, static_cast<std::int64_t>(160'000'000 / speed))
            << speed;
    }
}
