#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "Game/Game.h"
#include "Game/GameMain.h"
#include "Platform/Clock.h"
#include "Platform/KeyCodes.h"
#include "support/TempFolder.h"
#include "Player/Player.h"

namespace {

struct PassRecord {
    int pass;
    bool stepped;
    float frameTime;
    int state;
    float vx; // the player's speed across
};

// Drives the real loop on the manual clock: extra time and events before chosen passes, and the
// state switched to playing after the first pass (the menu's Start button is not needed here).
class PacingObserver : public LoopObserver {
public:
    explicit PacingObserver(Platform::ManualClock& clock) : clock_(clock) {}

    void beforePass(int pass, Platform::Window& window) override {
        window_ = &window;
        if (auto it = extraMs.find(pass); it != extraMs.end()) {
            clock_.advanceMs(it->second);
        }
        if (auto it = events.find(pass); it != events.end()) {
            window.inject(it->second);
        }
    }
    void afterPass(int pass, bool stepped, Game& game) override {
        records.push_back({pass, stepped, game.getFrameTime(), game.mState,
                           game.mPlayer != nullptr ? game.mPlayer->velocity.x : 0.0f});
        if (pass == 0 && startPlaying) {
            game.mState = Game::STATE_PLAYING;
        }
        if (pass >= 1000) { // a loop that never ends fails instead of hanging
            window_->postQuit(-1);
        }
    }

    std::map<int, double> extraMs;
    std::map<int, Platform::InjectedEvent> events;
    bool startPlaying = true;
    std::vector<PassRecord> records;
    Platform::Window* window_ = nullptr;

private:
    Platform::ManualClock& clock_;
};

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty game folder: the game must run on nothing.
        folder_.emplace();
        dir_ = folder_->path();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        folder_.reset();
    }
    int run(PacingObserver& observer) {
        LaunchConfig config{clock, {true, Platform::DisplayMode::Windowed}, &observer};
        return runGame(config);
    }

    Platform::ManualClock clock;
    std::optional<testsupport::TempFolder> folder_;
    std::filesystem::path dir_, previous_;
};

using Kind = Platform::InjectedEvent::Kind;

} // namespace

TEST_F(MainLoopTest, StepsAtMostOncePerSixtiethAndReadsInputOnlyOnSteps) {
    PacingObserver observer(clock);
    observer.extraMs = {{1, 100.0}, {2, 14.0}, {3, 6.0}, {4, 26.0}};
    // D on a pass without a step is not read; the next step reads it and runs.
    observer.events = {{3, {Kind::KeyDown, Platform::Key::D}}, {5, {Kind::Close}}};
    EXPECT_EQ(run(observer), 0);

    const auto& r = observer.records;
    ASSERT_EQ(r.size(), 6u) << "the close taken at pass 5 ends the loop after it";
    EXPECT_EQ(r[3].vx, 0.0f) << "input is read only on passes that step";
    EXPECT_GT(r[4].vx, 0.0f);
    EXPECT_FALSE(r[1].stepped) << "the first playing pass restarts the frame handle";
    EXPECT_TRUE(r[2].stepped);
    EXPECT_FLOAT_EQ(r[2].frameTime, 18.0f) << "the time before play is not part of a step";
    EXPECT_FALSE(r[3].stepped) << "10 ms after a step only samples the timer";
    EXPECT_TRUE(r[4].stepped);
    EXPECT_FLOAT_EQ(r[4].frameTime, 40.0f) << "40 ms late: one step of 40 ms, no catch-up";
    EXPECT_FALSE(r[5].stepped);
    EXPECT_EQ(observer.window_->quitCode(), 111);
}

TEST_F(MainLoopTest, ClosingTheWindowEndsTheLoopAfterOneMoreStateAction) {
    PacingObserver observer(clock);
    observer.startPlaying = false;
    observer.events = {{5, {Kind::Close}}};
    EXPECT_EQ(run(observer), 0);
    ASSERT_FALSE(observer.records.empty());
    EXPECT_EQ(observer.records.back().pass, 5);
    EXPECT_EQ(observer.records.back().state, Game::STATE_MENU);
    EXPECT_EQ(observer.window_->quitCode(), 111);
}

namespace {

// The real clock as the loop meets it: a sleep until a step is due wakes a little late, by a
// repeating pattern of delays, once by a long stall.
class WakingClock : public Platform::Clock {
public:
    std::int64_t counter() const override { return now_; }
    std::int64_t frequency() const override { return 1'000'000'000; }
    void sleep(int milliseconds) override { wake(now_ + std::int64_t{milliseconds} * 1'000'000); }
    void sleepUntil(std::int64_t due, int maxMilliseconds) override {
        wake(std::min(due, now_ + std::int64_t{maxMilliseconds} * 1'000'000));
    }
    int sleeps = 0;
    int stallAt = -1; // the sleep that wakes 50 ms late

private:
    void wake(std::int64_t at) {
        static constexpr std::int64_t kLate[] = {60'000, 310'000, 0, 900'000, 140'000, 20'000};
        now_ = std::max(now_, at) + kLate[sleeps % 6] + (sleeps == stallAt ? 50'000'000 : 0);
        ++sleeps;
    }
    std::int64_t now_ = 1'000'000'000;
};

struct StepRecord {
    std::int64_t at;
    float frameTime;
};

class StepTimes : public LoopObserver {
public:
    explicit StepTimes(const Platform::Clock& clock) : clock_(clock) {}
    void afterPass(int pass, bool stepped, Game& game) override {
        if (pass == 0) {
            game.mState = Game::STATE_PLAYING;
        }
        if (stepped) {
            steps.push_back({clock_.counter(), game.getFrameTime()});
        }
    }
    void beforePass(int, Platform::Window& window) override {
        if (steps.size() >= 600) {
            window.postQuit(0);
        }
    }
    std::vector<StepRecord> steps;

private:
    const Platform::Clock& clock_;
};

} // namespace

TEST_F(MainLoopTest, OnTheRealClockStepsComeEverySixtiethOnAverageWithoutDrift) {
    WakingClock real;
    real.stallAt = 1500;
    StepTimes observer(real);
    LaunchConfig config{real, {true, Platform::DisplayMode::Windowed}, &observer};
    ASSERT_EQ(runGame(config), 0);
    const auto& s = observer.steps;
    ASSERT_GE(s.size(), 600u);
    int stalls = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double ms = static_cast<double>(s[i].at - s[i - 1].at) / 1e6;
        EXPECT_NEAR(s[i].frameTime, ms, 1e-3) << "a step's frame time is the time since the last";
        if (ms > 30.0) {
            ++stalls; // one long step, then the schedule starts afresh: no steps to catch up
            EXPECT_GT(s[i + 1].at - s[i].at, 16'000'000);
            continue;
        }
        EXPECT_GT(ms, 1000.0 / 60.0 - 1.0) << "step " << i;
        EXPECT_LT(ms, 1000.0 / 60.0 + 1.0) << "step " << i << ": late wake-ups do not add up";
    }
    EXPECT_EQ(stalls, 1);
    // Steps after the stall: their average is the sixtieth of a second to within a microsecond
    // a step, however late each wake-up was.
    std::size_t from = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i].at - s[i - 1].at > 30'000'000) {
            from = i;
        }
    }
    ASSERT_GT(s.size() - from, 200u);
    const double mean = static_cast<double>(s.back().at - s[from].at) / 1e6 /
                        static_cast<double>(s.size() - 1 - from);
    EXPECT_NEAR(mean, 1000.0 / 60.0, 0.002);
    // Between steps the loop sleeps until the next is due, in passes of at most 4 ms.
    EXPECT_LT(real.sleeps, static_cast<int>(s.size()) * 6);
}
