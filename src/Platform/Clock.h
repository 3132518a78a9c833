#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace Platform {

// The game's only source of real time: a monotonic counter with its frequency, and a sleep.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t counter() const = 0;
    virtual std::int64_t frequency() const = 0;
    virtual void sleep(int milliseconds) = 0;
    // Sleeps until the counter reaches `due`, but never longer than maxMilliseconds: the main
    // loop's way to wake just when the next step is due. Clocks of virtual time keep their
    // fixed sleeps (every scripted run and its log stay the same): sleep(maxMilliseconds).
    virtual void sleepUntil(std::int64_t due, int maxMilliseconds) {
        (void)due;
        sleep(maxMilliseconds);
    }
};

// The operating system's high-resolution counter.
class SystemClock final : public Clock {
public:
    std::int64_t counter() const override;
    std::int64_t frequency() const override;
    void sleep(int milliseconds) override;
    // To the microsecond: the system's millisecond sleep would land a step up to a millisecond
    // late, every time.
    void sleepUntil(std::int64_t due, int maxMilliseconds) override;
};

// Virtual time for tests, replays and benchmarks: sleeping advances it, nothing else does.
// Counts in nanoseconds; starts at a non-zero count because a handle start of 0 means "free".
class ManualClock final : public Clock {
public:
    static constexpr std::int64_t kFrequency = 1'000'000'000;

    explicit ManualClock(std::int64_t startCounter = kFrequency) : now_(startCounter) {}

    std::int64_t counter() const override { return now_; }
    std::int64_t frequency() const override { return kFrequency; }
    // A replay hands each sleep the length it had in the recorded run; without one (or once
    // the recording's sleeps are used up) a sleep lasts what it asks for.
    void sleep(int milliseconds) override {
        if (sleepSource_) {
            if (const std::optional<std::int64_t> ticks = sleepSource_()) {
                advanceTicks(*ticks);
                return;
            }
        }
        advanceMs(milliseconds);
    }
    void setSleepSource(std::function<std::optional<std::int64_t>()> source) {
        sleepSource_ = std::move(source);
    }

    void advanceMs(double milliseconds) {
        now_ += static_cast<std::int64_t>(milliseconds * (kFrequency / 1000));
    }
    void advanceTicks(std::int64_t ticks) { now_ += ticks; }

private:
    std::int64_t now_;
    std::function<std::optional<std::int64_t>()> sleepSource_;
};

// Real time for a recorded run, read only when a sleep ends and held until the next one: every
// query between two sleeps sees the same count, so the recorded length of each sleep is all a
// replay on a manual clock needs to see the same times. Counts in nanoseconds from the same start
// as a ManualClock.
class SampledClock final : public Clock {
public:
    explicit SampledClock(Clock& real, std::int64_t startCounter = ManualClock::kFrequency);

    std::int64_t counter() const override { return now_; }
    std::int64_t frequency() const override { return ManualClock::kFrequency; }
    void sleep(int milliseconds) override;
    // Sleeps on the real clock until `due` (a count of this clock), as the game does; the
    // recorded length is whatever the sleep really lasted.
    void sleepUntil(std::int64_t due, int maxMilliseconds) override;
    // Told the length of every sleep, in ticks of this clock.
    void setSleepListener(std::function<void(std::int64_t)> listener) {
        listener_ = std::move(listener);
    }

private:
    void sampleAfterSleep();

    Clock& real_;
    std::int64_t realStart_;
    std::int64_t start_;
    std::int64_t now_;
    std::function<void(std::int64_t)> listener_;
};

} // namespace Platform
