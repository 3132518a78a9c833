/*
 * Reads and sleeps on the system's clock, and offers a second clock that freezes time between
 * sleeps. The frozen clock sleeps on the real one, then resamples it, moves its own count forward
 * and reports the step to a listener. Both origins are fixed at construction, and conversions
 * between the two clocks are measured from them.
 */
#include "Platform/Clock.h"

#include <SDL.h>

#include <time.h>

#include <algorithm>

namespace Platform {

std::int64_t SystemClock::counter() const {
    return static_cast<std::int64_t>(SDL_GetPerformanceCounter());
}

std::int64_t SystemClock::frequency() const {
    return static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
}

void SystemClock::sleep(int milliseconds) {
    SDL_Delay(milliseconds > 0 ? static_cast<Uint32>(milliseconds) : 0);
}

void SystemClock::sleepUntil(std::int64_t due, int maxMilliseconds) {
    const std::int64_t frequency = this->frequency();
    const std::int64_t now = counter();
    const std::int64_t limit = static_cast<std::int64_t>(std::max(maxMilliseconds, 0)) * frequency / 1000;
    // The nearer of deadline and cap wins; a deadline already past, or a cap of zero or less,
    // gives no sleep at all.
    const std::int64_t wait = std::min(due - now, limit);
    if (wait <= 0) {
        return;
    }
    const std::int64_t ns = wait / frequency * 1'000'000'000 + wait % frequency * 1'000'000'000 / frequency;
    timespec length{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    // Interrupted by a signal: sleep on for what is left.
    while (nanosleep(&length, &length) != 0) {
    }
}

SampledClock::SampledClock(Clock& real, std::int64_t startCounter)
    : real_(real), realStart_(real.counter()), start_(startCounter), now_(startCounter) {}

void SampledClock::sleep(int milliseconds) {
    real_.sleep(milliseconds);
    sampleAfterSleep();
}

void SampledClock::sleepUntil(std::int64_t due, int maxMilliseconds) {
    // `due` counts in nanoseconds from start_; the real clock counts in its own ticks from
    // realStart_.
    const std::int64_t ns = due - start_;
    const std::int64_t frequency = real_.frequency();
    // With a 10 MHz real clock, a due time 2.5 s after start_ becomes realStart_ + 20,000,000 +
    // 5,000,000 ticks.
    const std::int64_t realDue =
        realStart_ + ns / ManualClock::kFrequency * frequency +
        ns % ManualClock::kFrequency * frequency / ManualClock::kFrequency;
    real_.sleepUntil(realDue, maxMilliseconds);
    sampleAfterSleep();
}

void SampledClock::sampleAfterSleep() {
    const std::int64_t elapsed = real_.counter() - realStart_;
    const std::int64_t frequency = real_.frequency();
    // In nanoseconds, split so that a long run cannot overflow the product.
    const std::int64_t ns = elapsed / frequency * ManualClock::kFrequency +
                            elapsed % frequency * ManualClock::kFrequency / frequency;
    // Recomputed from the fixed origins, not added to now_, so rounding does not build up over
    // many sleeps.
    const std::int64_t next = start_ + ns;
    // The count never runs backwards; a sleep without progress is still reported, as 0 ticks.
    const std::int64_t ticks = next > now_ ? next - now_ : 0;
    now_ += ticks;
    if (listener_) {
        listener_(ticks);
    }
}

} // namespace Platform
