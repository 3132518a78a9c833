#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "Platform/Window.h"
#include "Sound/SoundMix.h"

class Game;
class Ghost;
namespace Platform {
class Clock;
}

// What a run of the game reports to whoever drives it (the headless driver, end-to-end tests).
class LoopObserver {
public:
    virtual ~LoopObserver() = default;
    // Before the pass's sleep: the place to inject scripted input for its drain.
    virtual void beforePass(int /*pass*/, Platform::Window& /*window*/) {}
    // After the pass's state action; stepped tells whether it ran a simulation step.
    virtual void afterPass(int /*pass*/, bool /*stepped*/, Game& /*game*/) {}
    // Every 50 ms of the blocking splash and credits waits, before the window is drained.
    virtual void duringWait(Platform::Window& /*window*/, Game& /*game*/) {}
    // Whether the pass draws its frame, told whether the game would (a step drew one; the menu
    // or game over is due). The headless driver draws only the frames it saves.
    virtual bool drawFrame(int /*pass*/, bool /*stepped*/, bool gameWants) { return gameWants; }
};

struct LaunchConfig {
    Platform::Clock& clock;
    Platform::WindowConfig window;
    LoopObserver* observer = nullptr;
    // Sounds mixed by hand on the run's clock instead of on a playback device (headless runs).
    bool manualAudio = false;
    // The calendar in whole seconds that random choices read; none: the system's.
    std::function<std::int64_t()> calendar = nullptr;

    // The level timer and the best times in "times.tbl" (--timer).
    bool timer = false;
    // The sound level asked for.
    SoundMix mix{};
    // Recorded runs and their replays: sounds mixed on the run's clock, as by hand, and played
    // on the device as well (see SoundManager::Output::Queued).
    bool queuedAudio = false;
    // A replay: "score.tbl" is read but never written.
    bool keepScores = true;
    // The best run's figure drawn alongside the player, or none.
    const Ghost* ghost = nullptr;

    // A run without a display or a sound device, on a clock of the caller's (the headless driver,
    // the benchmarks): its sounds are mixed on that clock and its calendar stands at `calendar`.
    static LaunchConfig headless(Platform::Clock& clock, LoopObserver* observer,
                                 std::function<std::int64_t()> calendar) {
        LaunchConfig config{clock, Platform::WindowConfig{true, Platform::DisplayMode::Windowed},
                            observer};
        config.manualAudio = true;
        config.calendar = std::move(calendar);
        return config;
    }
};

// The whole life of the game: window, the ten long-lived objects, splash, level 1, the main loop
// until the quit message, teardown. Shared by the game and the headless driver. Returns 0, or 1
// when no window could be opened.
int runGame(const LaunchConfig& config);
