#pragma once

#include <cstdint>
#include <string>

namespace Platform {
class Clock;
}

// When the main loop sleeps, steps and draws its unchanging screens.
//
// A step is due 1000/60 ms after the previous one. On the real clock the loop sleeps just until
// then (never longer than its 4 ms), and a step that wakes a little late keeps the schedule: the
// next one is due that much sooner, so steps come 16.67 ms apart on average without drifting. A
// step later than kMaxCarryMs (a stall, a load, a clock that only moves in 4 ms sleeps) starts the
// schedule afresh from itself instead, so no step is ever run to catch up. A virtual clock sleeps
// its fixed 4 ms and steps every fifth pass, 20 ms apart, as it always has.
class LoopPacer {
public:
    static constexpr double kStepMs = 1000.0 / 60.0;
    static constexpr int kPassSleepMs = 4;
    static constexpr double kMaxCarryMs = 2.0;

    explicit LoopPacer(Platform::Clock& clock) : clock_(clock) {}

    // Milliseconds since the last step after which the next one is due.
    double stepThresholdMs() const { return kStepMs - carryMs_; }
    // A step ran elapsedMs after the previous one.
    void stepped(double elapsedMs);
    // Play (re)starts from a fresh sample: the next step is measured from it, with nothing
    // carried over.
    void restart() { carryMs_ = 0.0; }
    // Where the schedule stands after this pass's state action in play: the timer's sample of
    // the pass and the time since the last step measured on it.
    void schedule(std::int64_t sampleCount, double elapsedMs);
    // The pass's sleep: until the next step is due while playing, else the plain 4 ms.
    void sleep(bool playing);

    // The menu and game over are drawn when they are shown anew and when the window asks for
    // it; otherwise only when what they show has changed (the cursor moved, a letter typed),
    // and at most once a step's time (60 a second).
    bool staticFrameWanted(int state, unsigned windowRedraws, const std::string& content) const;
    void staticFrameDrawn(int state, unsigned windowRedraws, const std::string& content);

private:
    Platform::Clock& clock_;
    double carryMs_ = 0.0;
    bool dueKnown_ = false;
    std::int64_t dueCount_ = 0;
    int staticState_ = -1;
    unsigned staticRedraws_ = 0;
    std::int64_t staticDrawnAt_ = 0;
    std::string staticContent_;
};
