/*
 * Checks that a pause freezes steps, timer tasks and stopwatch handles, and that play resumes with
 * a frame time of ordinary length. The loop tests queue key and focus events by pass number, run
 * the real game to its end, and then compare the per-pass records the observer kept. Two further
 * tests drive Pause directly: they inject events, drain the window and call pass, whose argument
 * tells whether the game is in play and whose result tells whether it is paused. The loop fixture
 * and the screen test change the process's current folder and put it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <vector>

#include "Game/Game.h"
#include "Game/GameMain.h"
#include "Game/Input.h"
#include "Game/Pause.h"
#include "Platform/Clock.h"
#include "Platform/KeyCodes.h"
#include "Platform/Renderer.h"
#include "Platform/Window.h"
#include "Time/TickTimer.h"
#include "Time/TimerTask.h"

namespace fs = std::filesystem;
using Kind = Platform::InjectedEvent::Kind;

namespace {

class CountingTask : public _TIME::TimerTask {
public:
    CountingTask(float delay, int* runs) : TimerTask(delay, true), runs_(runs) {}
    void run() override { ++*runs_; }
    // The copy keeps the same runs_ pointer, so a clone adds to the same counter, and that int
    // must outlive every copy that may still run.
    TimerTask* clone() const override { return new CountingTask(*this); }

private:
    int* runs_;
};

struct PassRecord {
    int pass;
    bool stepped;
    float frameTime;
    bool timerRunning;
    bool pointerHeld;
    int taskRuns;
    double handleMs;
};

// Plays the real loop on the manual clock with events at chosen passes; from pass 10 a
// repeating task and a stopwatch handle of its own show whether anything timed moves on.
class PauseObserver : public LoopObserver {
public:
    void beforePass(int pass, Platform::Window& window) override {
        window_ = &window;
        // A multimap keeps events of the same pass in the order they were inserted, so several can
        // share a pass without changing places.
        for (auto [it, end] = events.equal_range(pass); it != end; ++it) {
            window.inject(it->second);
        }
    }
    // The task and the handle are made at pass 10 before that pass is recorded. Up to pass 9
    // handle is still -1, and handleMs is recorded as 0.
    void afterPass(int pass, bool stepped, Game& game) override {
        if (pass == 0) {
            game.mState = Game::STATE_PLAYING;
        }
        if (pass == 10) {
            game.mTickTimer->addTask(CountingTask(50.0f, &taskRuns));
            handle = game.mTickTimer->newHandle();
        }
        const double handleMs =
            handle >= 0 ? game.mTickTimer->elapsed(static_cast<unsigned>(handle)) : 0.0;
        records.push_back({pass, stepped, game.getFrameTime(), game.mTickTimer->running(),
                           window_->pointerHeld(), taskRuns, handleMs});
        // Ends a loop that misses its quit. The longest script here is over by pass 821, well
        // before this limit.
        if (pass >= 2000) {
            window_->postQuit(-1);
        }
    }
    const PassRecord& at(int pass) const { return records.at(static_cast<std::size_t>(pass)); }

    std::multimap<int, Platform::InjectedEvent> events;
    std::vector<PassRecord> records;
    Platform::Window* window_ = nullptr;
    int taskRuns = 0;
    int handle = -1;
};

class PauseLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("skarnveil-pause-" + std::to_string(getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    // The key comes up one pass later: press(50, P) puts events at passes 50 and 51, so the next
    // press of that key counts as a new one.
    void press(int pass, std::uint8_t key) {
        observer.events.insert({pass, {Kind::KeyDown, key}});
        observer.events.insert({pass + 1, {Kind::KeyUp, key}});
    }
    // Nothing steps and nothing timed moves on from..to (inclusive); the pointer is let free.
    void expectFrozen(int from, int to, const char* what) {
        // Task runs and handle times are compared with pass `from` itself, so the pause must
        // already hold in the pass that receives the event. The last frozen pass is the one before
        // the resuming event: 50 to 299 for presses at 50 and 300.
        for (int p = from; p <= to; ++p) {
            const PassRecord& r = observer.at(p);
            EXPECT_FALSE(r.stepped) << what << " pass " << p;
            EXPECT_FALSE(r.timerRunning) << what << " pass " << p;
            EXPECT_FALSE(r.pointerHeld) << what << " pass " << p;
            EXPECT_EQ(r.taskRuns, observer.at(from).taskRuns) << what << " pass " << p;
            EXPECT_EQ(r.handleMs, observer.at(from).handleMs) << what << " pass " << p;
        }
    }
    // The first step after `from` comes within a step or two and is an ordinary one.
    void expectNormalStepAfter(int from, const char* what) {
        // With passes of 4 ms a step falls on the fifth, at 20 ms: above 1000 / 60 = 16.67 and
        // below the limit of 24. Ten passes leave ample room for it.
        for (int p = from; p < from + 10; ++p) {
            if (observer.at(p).stepped) {
                EXPECT_GE(observer.at(p).frameTime, 1000.0f / 60.0f) << what;
                EXPECT_LE(observer.at(p).frameTime, 24.0f) << what << ": never the whole pause";
                EXPECT_TRUE(observer.at(p).pointerHeld) << what;
                return;
            }
        }
        ADD_FAILURE() << what << ": no step after resuming";
    }

    Platform::ManualClock clock;
    PauseObserver observer;
    fs::path dir_, previous_;
};

} // namespace

TEST_F(PauseLoopTest, PauseStopsStepsTasksAndHandlesAndResumesWithAnOrdinaryStep) {
    using Platform::Key::P;
    press(50, P);  // pause
    press(300, P); // resume
    observer.events.insert({400, {Kind::FocusLost}});
    observer.events.insert({500, {Kind::FocusGained}}); // resumes a pause the focus caused
    press(600, P);
    observer.events.insert({650, {Kind::FocusLost}});
    observer.events.insert({700, {Kind::FocusGained}}); // a pause asked for stays
    press(750, P);
    // Pauses once more, so that the Escape at pass 820 arrives during a pause and quits at once
    // instead of pausing.
    press(800, P);
    observer.events.insert({820, {Kind::KeyDown, Platform::Key::Escape}});
    LaunchConfig config{clock, {true, Platform::DisplayMode::Windowed}, &observer};
    ASSERT_EQ(runGame(config), 0);

    EXPECT_FALSE(observer.at(0).pointerHeld) << "the menu lets the pointer free in a window";
    // Before the pause the game plays: the task runs and the handle advances.
    EXPECT_TRUE(observer.at(49).timerRunning);
    EXPECT_GT(observer.at(49).taskRuns, 0);
    EXPECT_TRUE(observer.at(49).pointerHeld) << "play holds the pointer";

    expectFrozen(50, 299, "P");
    EXPECT_TRUE(observer.at(300).timerRunning);
    expectNormalStepAfter(300, "after P");
    EXPECT_GT(observer.at(399).taskRuns, observer.at(299).taskRuns) << "the task runs again";

    expectFrozen(400, 499, "focus lost");
    expectNormalStepAfter(500, "after the focus came back");

    expectFrozen(600, 749, "P, then focus lost and back");
    expectNormalStepAfter(750, "after P");

    // Escape quits even while paused (the next drain removes the quit message).
    ASSERT_EQ(observer.records.size(), 822u);
    EXPECT_EQ(observer.window_->quitCode(), Input::kEscapeQuitCode);

    // Passes 0 and 1, the menu and the first pass of play, are left out; after them no step may
    // carry paused time, whichever way the pause ended.
    for (const PassRecord& r : observer.records) {
        if (r.stepped && r.pass > 1) {
            EXPECT_LE(r.frameTime, 24.0f) << "pass " << r.pass;
        }
    }
}

// In play Escape pauses instead of throwing the run away; only a second Escape quits.
TEST_F(PauseLoopTest, EscapeInPlayPausesAndASecondEscapeQuits) {
    using Platform::Key::Escape;
    press(50, Escape);
    press(300, Escape);
    LaunchConfig config{clock, {true, Platform::DisplayMode::Windowed}, &observer};
    ASSERT_EQ(runGame(config), 0);
    expectFrozen(50, 299, "Escape");
    // Escape goes down again at pass 300 and the quit is taken in pass 301, so passes 0 to 301
    // make 302 records.
    ASSERT_EQ(observer.records.size(), 302u) << "the second Escape quits at the next drain";
    EXPECT_EQ(observer.window_->quitCode(), Input::kEscapeQuitCode);
}

TEST_F(PauseLoopTest, MenuIgnoresPAndFocusAndAPressInTheMenuDoesNotPauseLater) {
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    TickTimer timer(clock);
    Pause pause(window, timer, nullptr);
    window.inject({Kind::KeyDown, Platform::Key::P});
    window.inject({Kind::KeyUp, Platform::Key::P});
    window.inject({Kind::FocusLost});
    window.inject({Kind::FocusGained});
    window.drain();
    // This call has to use up what the first drain brought. If the P press were kept, the later
    // pass(true) would act on it and pause.
    EXPECT_FALSE(pause.pass(false));
    window.drain();
    EXPECT_FALSE(pause.pass(true)) << "what happened in the menu is not a pause";
    EXPECT_TRUE(timer.running());
}

TEST(PauseScreen, ShowsTheLastFrameDimmedWithPausedInTheMiddle) {
    Platform::ManualClock clock;
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    auto device = Platform::Renderer::create(window);
    ASSERT_NE(device, nullptr);
    TickTimer timer(clock);
    const fs::path font = SKARNVEIL_FONT_FILE;
    const fs::path dir =
        fs::temp_directory_path() / ("skarnveil-pause-screen-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The font is put under this name in a folder that then becomes the current one, so a lookup
    // by relative name finds it while the word is drawn.
    fs::copy_file(font, dir / "LiberationSans-Regular.ttf", fs::copy_options::overwrite_existing);
    const fs::path previous = fs::current_path();
    fs::current_path(dir);

    // A frame of play: plain white.
    device->beginFrame();
    device->fillRect(0, 0, 640, 480, 0xFFFFFFFF);
    device->endFrame();

    Pause pause(window, timer, device.get());
    window.inject({Kind::KeyDown, Platform::Key::P});
    window.drain();
    EXPECT_TRUE(pause.pass(true));
    const std::vector<std::uint32_t> frame = device->readFrame();
    fs::current_path(previous);
    fs::remove_all(dir);
    ASSERT_EQ(frame.size(), 640u * 480u);

    // Pixels lie row by row, so y * 640 + x finds one. The point (10, 10) is far from the word and
    // shows the dimmed background alone.
    const std::uint32_t dimmed = frame[10 * 640 + 10];
    EXPECT_EQ(dimmed & 0xFF, (dimmed >> 8) & 0xFF) << "grey";
    // Three eighths of 255 is 95.6, hence 95 with a margin of 3 for rounding.
    EXPECT_NEAR(static_cast<int>(dimmed & 0xFF), 95, 3) << "white under 5/8 black";
    int bright = 0;
    // This box of 160 by 80 pixels is centred on (320, 240). Dimmed white stays near 95, so the
    // threshold of 200 counts only pixels of the word.
    for (int y = 200; y < 280; ++y) {
        for (int x = 240; x < 400; ++x) {
            bright += (frame[y * 640 + x] & 0xFF) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 300) << "the word in the middle";
    int brightElsewhere = 0;
    for (int x = 0; x < 640; ++x) {
        brightElsewhere += (frame[100 * 640 + x] & 0xFF) > 200 ? 1 : 0;
    }
    EXPECT_EQ(brightElsewhere, 0);

    // Paused passes show the same picture: it is dimmed once, not again and again.
    window.drain();
    EXPECT_TRUE(pause.pass(true));
    // A second dimming would take the 95 down to about 36.
    EXPECT_EQ(device->readFrame()[10 * 640 + 10], dimmed);
}
