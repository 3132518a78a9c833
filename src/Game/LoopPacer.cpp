/*
 * Keeps the timing of the main loop. In play, schedule turns the time left until the next step
 * into a clock count, sleep waits for that count, and stepped carries a small lateness into the
 * next threshold. For unchanging screens, one method decides whether to draw and the other records
 * what was drawn.
 */
#include "Game/LoopPacer.h"

#include <cmath>

#include "Platform/Clock.h"

void LoopPacer::stepped(double elapsedMs) {
    const double lateMs = elapsedMs - stepThresholdMs();
    // A step after 17.2 ms against 16.67 is 0.53 late, so the next is due after 16.13 ms. One that
    // is 5 ms late, or early, carries nothing.
    carryMs_ = lateMs >= 0.0 && lateMs < kMaxCarryMs ? lateMs : 0.0;
}

void LoopPacer::schedule(std::int64_t sampleCount, double elapsedMs) {
    const double remainingMs = stepThresholdMs() - elapsedMs;
    // Rounded up, and one tick more, so that the wake-up never comes just short of the step.
    const double ticks =
        std::ceil(remainingMs * static_cast<double>(clock_.frequency()) / 1000.0) + 1.0;
    // At 1000 ticks a second, 10.2 ms left gives 11 + 1 = 12 ticks. When the step is well overdue
    // the sum is not positive, and the due count is the sample itself.
    dueCount_ = sampleCount + (ticks > 0.0 ? static_cast<std::int64_t>(ticks) : 0);
    dueKnown_ = true;
}

void LoopPacer::sleep(bool playing) {
    if (playing && dueKnown_) {
        clock_.sleepUntil(dueCount_, kPassSleepMs);
    } else {
        clock_.sleep(kPassSleepMs);
    }
    // A due count serves one sleep; without a new schedule call the next sleep is the plain one.
    dueKnown_ = false;
}

bool LoopPacer::staticFrameWanted(int state, unsigned windowRedraws,
                                  const std::string& content) const {
    if (state != staticState_ || windowRedraws != staticRedraws_) {
        return true;
    }
    if (content == staticContent_) {
        return false;
    }
    const double sinceMs = static_cast<double>(clock_.counter() - staticDrawnAt_) * 1000.0 /
                           static_cast<double>(clock_.frequency());
    // A change refused here is not lost: the stored content stays the old one until a frame is
    // drawn, so a later pass still sees the difference.
    return sinceMs >= kStepMs;
}

// To be called after each such drawing, since staticFrameWanted compares against what is stored
// here.
void LoopPacer::staticFrameDrawn(int state, unsigned windowRedraws, const std::string& content) {
    staticContent_ = content;
    staticState_ = state;
    staticRedraws_ = windowRedraws;
    staticDrawnAt_ = clock_.counter();
}
