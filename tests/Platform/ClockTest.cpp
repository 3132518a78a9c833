#include <gtest/gtest.h>

#include <vector>

#include "Platform/Clock.h"

// A recorded run's clock reads real time only when a sleep ends, and tells the length of each
// sleep; a manual clock fed those lengths reads the same counts at the same points.
TEST(SampledClock, HoldsTimeBetweenSleepsAndReplaysOnAManualClock) {
    Platform::ManualClock real(5'000'000); // stands in for the system's counter
    real.advanceMs(1); // time passes before the run starts its clock: not part of it
    Platform::SampledClock sampled(real);
    std::vector<std::int64_t> sleeps;
    sampled.setSleepListener([&](std::int64_t ticks) { sleeps.push_back(ticks); });

    EXPECT_EQ(sampled.counter(), Platform::ManualClock::kFrequency);
    real.advanceMs(7); // work between sleeps is seen only at the next sleep's end
    EXPECT_EQ(sampled.counter(), Platform::ManualClock::kFrequency);
    std::vector<std::int64_t> seen;
    for (int ms : {4, 4, 50}) {
        sampled.sleep(ms);
        seen.push_back(sampled.counter());
    }
    ASSERT_EQ(sleeps, (std::vector<std::int64_t>{11'000'000, 4'000'000, 50'000'000}));

    Platform::ManualClock replay;
    std::size_t next = 0;
    replay.setSleepSource([&]() -> std::optional<std::int64_t> {
        if (next < sleeps.size()) {
            return sleeps[next++];
        }
        return std::nullopt;
    });
    for (std::size_t i = 0; i < seen.size(); ++i) {
        replay.sleep(4);
        EXPECT_EQ(replay.counter(), seen[i]) << i;
    }
    replay.sleep(4); // past the recording: a sleep lasts what it asks for
    EXPECT_EQ(replay.counter(), seen.back() + 4'000'000);
}
