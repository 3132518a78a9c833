#include "Platform/Clock.h"

#include <SDL.h>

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

SampledClock::SampledClock(Clock& real, std::int64_t startCounter)
    : real_(real), realStart_(real.counter()), start_(startCounter), now_(startCounter) {}

void SampledClock::sleep(int milliseconds) {
    real_.sleep(milliseconds);
    const std::int64_t elapsed = real_.counter() - realStart_;
    const std::int64_t frequency = real_.frequency();
    // In nanoseconds, split so that a long run cannot overflow the product.
    const std::int64_t ns = elapsed / frequency * ManualClock::kFrequency +
                            elapsed % frequency * ManualClock::kFrequency / frequency;
    const std::int64_t next = start_ + ns;
    const std::int64_t ticks = next > now_ ? next - now_ : 0;
    now_ += ticks;
    if (listener_) {
        listener_(ticks);
    }
}

} // namespace Platform
