#pragma once

#include <cstdint>

namespace Platform {

// The game's only source of real time: a monotonic counter with its frequency, and a sleep.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t counter() const = 0;
    virtual std::int64_t frequency() const = 0;
    virtual void sleep(int milliseconds) = 0;
};

// The operating system's high-resolution counter.
class SystemClock final : public Clock {
public:
    std::int64_t counter() const override;
    std::int64_t frequency() const override;
    void sleep(int milliseconds) override;
};

// Virtual time for tests, replays and benchmarks: sleeping advances it, nothing else does.
// Counts in nanoseconds; starts at a non-zero count because a handle start of 0 means "free".
class ManualClock final : public Clock {
public:
    static constexpr std::int64_t kFrequency = 1'000'000'000;

    explicit ManualClock(std::int64_t startCounter = kFrequency) : now_(startCounter) {}

    std::int64_t counter() const override { return now_; }
    std::int64_t frequency() const override { return kFrequency; }
    void sleep(int milliseconds) override { advanceMs(milliseconds); }

    void advanceMs(double milliseconds) {
        now_ += static_cast<std::int64_t>(milliseconds * (kFrequency / 1000));
    }
    void advanceTicks(std::int64_t ticks) { now_ += ticks; }

private:
    std::int64_t now_;
};

} // namespace Platform
