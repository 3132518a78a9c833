/*
 * Checks the timer's two services on a clock moved by hand: stopwatches read through handles, and
 * tasks kept in slots that update() runs when they are due. Time is seen only when update()
 * samples the clock; advance() moves the clock and samples it, while clock.advanceMs() alone
 * leaves readings as they were. addTask stores a clone, so a task reports through a Probe outside
 * it, and the clone keeps the handle after the original is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Time/TimerTask.h"
#include "support/TimeFixture.h"

using TickTimerTest = TimeFixture;

TEST_F(TickTimerTest, HandsOutLowestFreeHandleAndMinusOneWhenFull) {
    std::vector<int> handles;
    for (int i = 0; i < TickTimer::MAX_HANDLES; ++i) {
        handles.push_back(timer.newHandle());
        EXPECT_EQ(handles.back(), i);
    }
    EXPECT_EQ(timer.newHandle(), -1);
    // With the table full this is the only free handle, so the next request has to return it.
    timer.freeHandle(137);
    EXPECT_EQ(timer.newHandle(), 137);

    int held = 42;
    // Takes the variable by reference and sets it to -1, so its owner does not go on using a
    // handle that may soon belong to someone else.
    timer.releaseHandle(held);
    EXPECT_EQ(held, -1);
    EXPECT_EQ(timer.newHandle(), 42);
}

TEST_F(TickTimerTest, MeasuresAgainstTheLastSampleOnly) {
    const unsigned h = static_cast<unsigned>(timer.newHandle());
    clock.advanceMs(500);
    EXPECT_EQ(timer.elapsed(h), 0.0) << "no update, no time";
    timer.update();
    EXPECT_DOUBLE_EQ(timer.elapsed(h), 500.0);
    clock.advanceMs(300);
    EXPECT_DOUBLE_EQ(timer.elapsed(h), 500.0) << "two reads in one pass agree";

    const unsigned late = static_cast<unsigned>(timer.newHandle());
    EXPECT_EQ(timer.elapsed(late), 0.0) << "a handle taken after the sample reads 0";

    // Returns the old reading and starts again from the last sample, at 500 ms, not from the
    // clock, which is already at 800. The unsampled 300 ms therefore count in the next reading:
    // 300 + 16.5 = 316.5.
    EXPECT_DOUBLE_EQ(timer.restart(h), 500.0);
    EXPECT_EQ(timer.restart(h), 0.0);
    advance(16.5);
    EXPECT_NEAR(timer.elapsed(h), 316.5, 1e-9);
}

// An owner that got no handle may still ask for time: it reads 0 even after a second has passed,
// and does not trip the range check.
TEST_F(TickTimerTest, NoHandleReadsAsAStoppedStopwatch) {
    advance(1000);
    EXPECT_EQ(timer.elapsed(static_cast<unsigned>(TickTimer::NO_HANDLE)), 0.0);
    EXPECT_EQ(timer.restart(static_cast<unsigned>(TickTimer::NO_HANDLE)), 0.0);
}

// The second argument is matched against what the dying process prints, so rewording the check in
// the timer breaks this test.
TEST_F(TickTimerTest, IndexOutsideTheTableStopsTheProgram) {
    EXPECT_DEATH(timer.elapsed(250), "h < MAX_HANDLES");
    EXPECT_DEATH(timer.restart(1000), "h < MAX_HANDLES");
}

TEST_F(TickTimerTest, PauseHoldsTimeAndResumeKeepsReadings) {
    const unsigned h = static_cast<unsigned>(timer.newHandle());
    advance(100);
    timer.pause();
    // Updates go on during the pause, yet these 5000 ms must never reach a reading: 100 before and
    // 10 after give 110.
    advance(5000);
    EXPECT_DOUBLE_EQ(timer.elapsed(h), 100.0);
    timer.togglePause();
    advance(10);
    EXPECT_NEAR(timer.elapsed(h), 110.0, 1e-9);
    EXPECT_FALSE(timer.handleInUse(h + 1)) << "free handles stay free";
}

namespace {

// Lives outside the tasks, since the stored clone is deleted after its last run and could not be
// asked for its counts.
struct Probe {
    int runs = 0;
    int removals = 0;
    // Runs are counted from 1, so -1 never matches and the task keeps its repeat flag.
    int stopAfter = -1; // clear repeat on this run
    std::vector<int> order;
};

class ProbeTask : public _TIME::TimerTask {
public:
    ProbeTask(Probe& probe, float delay, bool repeat, int id = 0)
        : TimerTask(delay, repeat), probe_(probe), id_(id) {}
    void run() override {
        ++probe_.runs;
        probe_.order.push_back(id_);
        if (probe_.runs == probe_.stopAfter) {
            setRepeat(false);
        }
        if (onRun) {
            onRun();
        }
    }
    void onRemove() override { ++probe_.removals; }
    TimerTask* clone() const override { return new ProbeTask(*this); }

    // Has to be set before addTask, because the clone copies it then; a later change to the
    // original does not reach the stored task.
    std::function<void()> onRun;

private:
    Probe& probe_;
    int id_;
};

} // namespace

using TimerTaskTest = TimeFixture;

// The delay is inclusive: nothing at 819 ms, a run at exactly 820. The temporary passed to addTask
// is gone by the next line, so the handle checked here is held by the stored clone.
TEST_F(TimerTaskTest, OneShotRunsOnceAtItsDelayAndFreesSlotAndHandle) {
    Probe probe;
    const int slot = timer.addTask(ProbeTask(probe, 820.0f, false));
    const int handle = timer.taskAt(slot)->handle();
    advance(819);
    EXPECT_EQ(probe.runs, 0);
    advance(1);
    EXPECT_EQ(probe.runs, 1);
    EXPECT_EQ(probe.removals, 1);
    EXPECT_EQ(timer.taskAt(slot), nullptr);
    EXPECT_FALSE(timer.handleInUse(handle));
    advance(2000);
    EXPECT_EQ(probe.runs, 1);
}

TEST_F(TimerTaskTest, RepeatingTaskRunsOncePerPeriodUntilItStopsItself) {
    Probe probe;
    // The repeat flag is looked at after run(), so clearing it in the third run removes the task
    // in that same pass.
    probe.stopAfter = 3;
    const int slot = timer.addTask(ProbeTask(probe, 1000.0f, true));
    advance(1000);
    EXPECT_EQ(probe.runs, 1);
    advance(5000); // late: one run, not five, and the next period starts now
    EXPECT_EQ(probe.runs, 2);
    advance(999);
    EXPECT_EQ(probe.runs, 2);
    advance(1);
    EXPECT_EQ(probe.runs, 3) << "cleared its repeat flag in this run";
    EXPECT_EQ(timer.taskAt(slot), nullptr);
    EXPECT_EQ(probe.removals, 1);
    advance(3000);
    EXPECT_EQ(probe.runs, 3);
}

TEST_F(TimerTaskTest, RemoveAllTasksReleasesEveryTaskWithoutRunningIt) {
    timer.removeAllTasks(); // empty: nothing happens
    Probe probe;
    std::vector<int> handles;
    for (int i = 0; i < 3; ++i) {
        // Only the middle task repeats, so both kinds are covered. With no update after adding
        // them, none comes due before the removal.
        const int slot = timer.addTask(ProbeTask(probe, 10.0f, i == 1));
        handles.push_back(timer.taskAt(slot)->handle());
    }
    timer.removeAllTasks();
    EXPECT_EQ(probe.removals, 3);
    EXPECT_EQ(probe.runs, 0);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(timer.taskAt(slot), nullptr);
        EXPECT_FALSE(timer.handleInUse(handles[slot]));
    }
}

// A pass walks the slots upwards and looks at each as it gets there, and addTask fills the lowest
// free slot. With a delay of 0 a task is due at once, so only its slot decides which pass runs it.
TEST_F(TimerTaskTest, TaskAddedAboveTheCurrentSlotRunsInTheSamePassBelowItWaits) {
    Probe probe;
    {
        // The runner sits in slot 0, so what it adds lands above it.
        ProbeTask runner(probe, 0.0f, false, 1);
        runner.onRun = [&] { timer.addTask(ProbeTask(probe, 0.0f, false, 2)); };
        ASSERT_EQ(timer.addTask(runner), 0);
        timer.update();
        EXPECT_EQ(probe.order, (std::vector<int>{1, 2}));
    }
    probe.order.clear();
    {
        // Slot 0 emptied after the runner took slot 1: what it adds lands below it.
        const int placeholder = timer.addTask(ProbeTask(probe, 1e9f, false, 9));
        ProbeTask runner(probe, 0.0f, false, 3);
        runner.onRun = [&] { timer.addTask(ProbeTask(probe, 0.0f, false, 4)); };
        ASSERT_EQ(timer.addTask(runner), 1);
        // Done after the runner is added, or the runner itself would take slot 0. The new task 4
        // then goes into slot 0, which this pass has already left behind.
        timer.removeTask(placeholder);
        timer.update();
        EXPECT_EQ(probe.order, (std::vector<int>{3}));
        timer.update();
        EXPECT_EQ(probe.order, (std::vector<int>{3, 4}));
    }
}

TEST_F(TimerTaskTest, FullTableRefusesTasksAndUnaddedTaskKeepsItsHandle) {
    Probe probe;
    // Each clone holds one handle and one slot, so one of each is left for the spare.
    for (int i = 0; i < TickTimer::MAX_HANDLES - 1; ++i) {
        ASSERT_EQ(timer.addTask(ProbeTask(probe, 1e9f, false)), i);
    }
    {
        ProbeTask spare(probe, 1.0f, false); // takes the last handle, never added
        ASSERT_EQ(timer.addTask(spare), TickTimer::MAX_HANDLES - 1);
        // The slots are used up, so the refusal is -1 and the clone stored just before stays in
        // place.
        EXPECT_EQ(timer.addTask(spare), -1);
    }
    // The spare has been destroyed by now, and its handle must not come free while the stored
    // clone still uses it.
    EXPECT_EQ(timer.newHandle(), -1) << "the original still shares its handle with the clone";
}
