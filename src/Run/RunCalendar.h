#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Clock.h"

// The calendar a recorded or scripted run reads: its start plus the run's own time, so that a
// run (and the replay of a recording) makes the same random choices every time.
inline std::function<std::int64_t()> runCalendar(const Platform::Clock& clock, std::int64_t start) {
    const std::int64_t startCounter = clock.counter();
    return [&clock, start, startCounter] {
        return start + (clock.counter() - startCounter) / clock.frequency();
    };
}
