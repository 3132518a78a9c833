#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <new>

#include "Time/TimerTask.h"
#include "support/TimeFixture.h"

namespace {

// Every stored copy lives in the same block, so a task stored after one was deleted has the
// deleted one's address: only something other than the pointer can tell them apart.
alignas(std::max_align_t) unsigned char gBlock[256];
bool gBlockUsed = false;

class RecycledTask : public _TIME::TimerTask {
public:
    RecycledTask(float delay, bool repeat, int& runs) : TimerTask(delay, repeat), runs_(runs) {}
    void run() override {
        ++runs_;
        if (onRun) {
            onRun();
        }
    }
    void onRemove() override {
        if (onRemoved) {
            onRemoved();
        }
    }
    TimerTask* clone() const override { return new RecycledTask(*this); }

    static void* operator new(std::size_t size) {
        if (gBlockUsed || size > sizeof gBlock) {
            return ::operator new(size);
        }
        gBlockUsed = true;
        return gBlock;
    }
    static void operator delete(void* p) {
        if (p == gBlock) {
            gBlockUsed = false;
        } else {
            ::operator delete(p);
        }
    }

    std::function<void()> onRun;
    std::function<void()> onRemoved;

private:
    int& runs_;
};

using TaskSlotReuseTest = TimeFixture;

TEST_F(TaskSlotReuseTest, TaskStoredInTheSlotOfOneRemovedDuringItsRunIsKept) {
    int firstRuns = 0;
    int secondRuns = 0;
    RecycledTask first(100.0f, false, firstRuns);
    int secondSlot = -2;
    first.onRun = [this, &secondRuns, &secondSlot] {
        // A level load from inside the run: every task goes, a new one comes. The running
        // task's closure goes with it, so only locals are used after the removal.
        TickTimer& t = timer;
        int& runs = secondRuns;
        int& slot = secondSlot;
        t.removeAllTasks();
        RecycledTask second(50.0f, false, runs);
        slot = t.addTask(second);
    };
    ASSERT_EQ(timer.addTask(first), 0);
    advance(100.0);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondSlot, 0);
    EXPECT_EQ(static_cast<const void*>(timer.taskAt(0)), gBlock) << "same slot, same address";
    ASSERT_NE(timer.taskAt(0), nullptr) << "the newcomer is not mistaken for the task that ran";
    EXPECT_EQ(secondRuns, 0);
    advance(50.0);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(timer.taskAt(0), nullptr);
}

TEST_F(TaskSlotReuseTest, RemovalReleasesAndDeletesBeforeEmptyingTheSlot) {
    int runs = 0;
    RecycledTask first(100.0f, false, runs);
    int scheduledIn = -2;
    int handleInSlot = -2;
    first.onRemoved = [&] {
        // The slot is still taken while the task is released: a task scheduled now goes
        // elsewhere.
        handleInSlot = timer.taskAt(0) != nullptr ? timer.taskAt(0)->handle() : -1;
        RecycledTask follower(500.0f, false, runs);
        scheduledIn = timer.addTask(follower);
    };
    ASSERT_EQ(timer.addTask(first), 0);
    const int handle = timer.taskAt(0)->handle();
    timer.removeTask(0);
    EXPECT_EQ(scheduledIn, 1);
    EXPECT_EQ(handleInSlot, handle);
    EXPECT_EQ(timer.taskAt(0), nullptr);
    ASSERT_NE(timer.taskAt(1), nullptr);
    EXPECT_FALSE(timer.handleInUse(handle));
    timer.removeTask(0); // an empty slot is ignored
    timer.removeAllTasks();
    EXPECT_EQ(timer.taskAt(1), nullptr);
}

} // namespace
