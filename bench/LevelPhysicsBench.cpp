// The physics step of each shipped level at its busiest: the scripted level run played on the
// built content pack (as the end-to-end test plays it, drawing nothing), with every step's
// physics timed, once with the plain rule (every box of the collision window, every sprite
// pair, fresh matrix products) and once as the game runs it (the box grid, pairs that cannot
// meet passed over, kept matrices). Both give the same runs; the busiest moment is the step the
// plain rule took longest over, and `ratio` is plain / game at that step. Each is the fastest of
// three runs, step by step, to keep other load on the machine out of the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "Game/Game.h"
#include "Game/GameMain.h"
#include "Run/HeadlessRun.h"
#include "Run/RunScript.h"
#include "Physics/Physics.h"
#include "Platform/Clock.h"

namespace {

// The physics cost of every step of the run, in microseconds; empty when it could not be played.
std::vector<double> stepCosts(const std::string& scriptPath, Physics::BoxLookup lookup) {
    std::ifstream file(scriptPath);
    ScriptError error{};
    std::optional<RunScript> script = parseRunScript(file, error);
    if (!script) {
        return {};
    }
    struct Probe : HeadlessRun {
        using HeadlessRun::HeadlessRun;
        Physics::BoxLookup lookup = Physics::BoxLookup::Grid;
        std::vector<double> costs;
        void afterPass(int pass, bool stepped, Game& game) override {
            if (pass == 0) {
                game.mPhysics->setBoxLookup(lookup);
                game.mPhysics->setStepCostListener(
                    [this](std::int64_t ns) { costs.push_back(static_cast<double>(ns) / 1000.0); });
            }
            HeadlessRun::afterPass(pass, stepped, game);
        }
    };
    Probe probe(std::move(*script), nullptr, "", 10'000'000);
    probe.lookup = lookup;
    Platform::ManualClock clock;
    runGame(LaunchConfig::headless(clock, &probe, [] { return std::int64_t{0}; }));
    return probe.costs;
}

std::vector<double> fastestOf3(const std::string& script, Physics::BoxLookup lookup) {
    std::vector<double> best = stepCosts(script, lookup);
    for (int i = 0; i < 2; ++i) {
        const std::vector<double> again = stepCosts(script, lookup);
        if (again.size() != best.size()) {
            return {};
        }
        for (std::size_t s = 0; s < best.size(); ++s) {
            best[s] = std::min(best[s], again[s]);
        }
    }
    return best;
}

void levelBusiestPhysicsStep(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string script = std::string(SKARNVEIL_TEST_DATA) + "/level_runs/level" +
                               std::to_string(level) + ".script";
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(SKARNVEIL_GAME_DIR, ec);
    if (ec) {
        state.SkipWithError("no built game folder to play in");
        return;
    }
    std::vector<double> plain, game;
    for (auto _ : state) {
        plain = fastestOf3(script, Physics::BoxLookup::Window);
        game = fastestOf3(script, Physics::BoxLookup::Grid);
    }
    std::filesystem::current_path(here, ec);
    if (plain.empty() || plain.size() != game.size()) {
        state.SkipWithError("the level run could not be played alike both ways");
        return;
    }
    const std::size_t busiest =
        static_cast<std::size_t>(std::max_element(plain.begin(), plain.end()) - plain.begin());
    const double plainTotal = std::accumulate(plain.begin(), plain.end(), 0.0);
    const double gameTotal = std::accumulate(game.begin(), game.end(), 0.0);
    state.counters["steps"] = static_cast<double>(plain.size());
    state.counters["busiestStep"] = static_cast<double>(busiest);
    state.counters["plain_us"] = plain[busiest];
    state.counters["game_us"] = game[busiest];
    state.counters["ratio"] = plain[busiest] / game[busiest];
    state.counters["meanPlain_us"] = plainTotal / static_cast<double>(plain.size());
    state.counters["meanGame_us"] = gameTotal / static_cast<double>(game.size());
    std::printf("level %d: busiest physics step (step %zu of %zu) plain %.1f us, game %.1f us, "
                "ratio %.2f; mean step plain %.1f us, game %.1f us\n",
                level, busiest, plain.size(), plain[busiest], game[busiest],
                plain[busiest] / game[busiest], plainTotal / static_cast<double>(plain.size()),
                gameTotal / static_cast<double>(game.size()));
}

} // namespace

BENCHMARK(levelBusiestPhysicsStep)->DenseRange(1, 3)->Iterations(1)->Unit(benchmark::kSecond);
