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

} // namespace Platform
