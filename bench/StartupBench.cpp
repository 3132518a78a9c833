// The game's start-up on the built content pack, and each level's load: the whole game as the
// headless driver runs it, on the manual clock, so the splash's three seconds cost nothing but
// the drawing of its slices, which are left out. Start-up is the time from the start of the run
// to the first pass of the menu, less the splash; each load is the game's own loadLevel, as the
// level key or a level's exit calls it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Game/Game.h"
#include "Game/GameMain.h"
#include "Platform/Clock.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Notes the times of the splash's slices and of the first pass, then loads each level in turn
// and quits.
class StartupProbe : public LoopObserver {
public:
    explicit StartupProbe(Clock::time_point start) : start_(start) {}

    void duringWait(Platform::Window&, Game&) override {
        const Clock::time_point now = Clock::now();
        if (!inSplash_) {
            inSplash_ = true;
            firstSlice_ = now;
        }
        lastSlice_ = now;
    }

    void beforePass(int pass, Platform::Window& window) override {
        if (pass == 0) {
            firstPass_ = Clock::now();
        } else {
            window.postQuit(0);
        }
    }

    void afterPass(int pass, bool, Game& game) override {
        if (pass != 0) {
            return;
        }
        for (int level = 1; level <= 3; ++level) {
            const Clock::time_point before = Clock::now();
            game.loadLevel(level);
            loads_.push_back(msBetween(before, Clock::now()));
        }
    }

    double startupMs() const {
        return msBetween(start_, firstSlice_) + msBetween(lastSlice_, firstPass_);
    }
    double loadMs(int level) const { return loads_.at(static_cast<std::size_t>(level - 1)); }
    bool complete() const { return inSplash_ && loads_.size() == 3; }

private:
    Clock::time_point start_;
    Clock::time_point firstSlice_, lastSlice_, firstPass_;
    bool inSplash_ = false;
    std::vector<double> loads_;
};

void gameStartup(benchmark::State& state) {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(SKARNVEIL_GAME_DIR, ec);
    if (ec) {
        state.SkipWithError("no built game folder to start in");
        return;
    }
    std::vector<double> startup, level1, level2, level3;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        StartupProbe probe(start);
        Platform::ManualClock clock;
        runGame(LaunchConfig::headless(clock, &probe, [] { return std::int64_t{0}; }));
        state.SetIterationTime(msBetween(start, Clock::now()) / 1000.0);
        if (!probe.complete()) {
            state.SkipWithError("the run did not reach the menu");
            break;
        }
        startup.push_back(probe.startupMs());
        level1.push_back(probe.loadMs(1));
        level2.push_back(probe.loadMs(2));
        level3.push_back(probe.loadMs(3));
    }
    std::filesystem::current_path(here, ec);
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["startupMs"] = median(startup);
    state.counters["level1Ms"] = median(level1);
    state.counters["level2Ms"] = median(level2);
    state.counters["level3Ms"] = median(level3);
    std::printf("start-up to the menu %.1f ms (splash excluded); loads: level 1 %.1f ms, level 2 "
                "%.1f ms, level 3 %.1f ms (medians of %zu runs)\n",
                median(startup), median(level1), median(level2), median(level3), startup.size());
}

} // namespace

BENCHMARK(gameStartup)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
