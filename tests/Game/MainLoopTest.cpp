/*
 * Runs the whole game loop on a hand-driven clock and checks when it steps, what frame time a step
 * gets, and how a window close ends it. Each test fills a PacingObserver with extra time and
 * events keyed by pass number and hands it to runGame through the fixture's run. The loop calls
 * the observer around each pass, and the checks read its records once runGame has returned. Record
 * n belongs to pass n.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "Game/Game.h"
#include "Game/GameMain.h"
#include "Platform/Clock.h"
#include "Platform/KeyCodes.h"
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
    // The record is taken before the state is switched, so record 0 still shows the menu and pass
    // 1 is the first one played. The postQuit below relies on window_, which beforePass sets
    // earlier in the same pass.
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
        dir_ =
            std::filesystem::temp_directory_path() /
            ("skarnveil-loop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process does not stand in a removed
        // directory and the next test starts from the original path.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    int run(PacingObserver& observer) {
        LaunchConfig config{clock, {true, Platform::DisplayMode::Windowed}, &observer};
        return runGame(config);
    }

    Platform::ManualClock clock;
    std::filesystem::path dir_, previous_;
};

using Kind = Platform::InjectedEvent::Kind;

} // namespace

TEST_F(MainLoopTest, StepsAtMostOncePerSixtiethAndReadsInputOnlyOnSteps) {
    PacingObserver observer(clock);
    // Each pass adds 4 ms of its own to these. Pass 2 comes to 14 + 4 = 18 ms, over the 16.67 ms
    // of a step; pass 3 to 6 + 4 = 10 ms, under it; pass 4 adds 26 + 4 to those 10 and steps with
    // 40 ms. The 100 ms before pass 1 must show up in no step.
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
