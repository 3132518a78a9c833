#pragma once

#include <cstdint>

namespace Platform {
class Clock;
}

namespace _TIME {
class TimerTask;
}

// The game's one clock: 250 stopwatch handles measured against the counter sample taken by the
// last update, and 250 slots of scheduled tasks run from that update.
class TickTimer {
public:
    static constexpr int MAX_HANDLES = 250;
    // A holder of this value has no handle: it reads as a stopwatch that never advances.
    static constexpr int NO_HANDLE = -1;

    explicit TickTimer(Platform::Clock& clock);
    ~TickTimer();
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;

    void update();
    // Takes the counter sample like update, without running the tasks (the blocking screens).
    void sample();
    int newHandle();
    double elapsed(unsigned h) const;
    double restart(unsigned h);
    void freeHandle(int h);
    void releaseHandle(int& h);

    void pause();
    void resume();
    void togglePause();
    bool running() const { return running_; }

    int addTask(const _TIME::TimerTask& task);
    void removeTask(unsigned slot);
    void removeAllTasks();

    // Read-only views for tests and the state log.
    const _TIME::TimerTask* taskAt(int slot) const;
    bool handleInUse(int h) const;
    std::int64_t currentCount() const { return current_; }
    Platform::Clock& clock() const { return clock_; }

private:
    void runTasks();
    void checkHandle(unsigned h) const;

    Platform::Clock& clock_;
    std::int64_t current_ = 0;
    std::int64_t frequency_ = 1;
    std::int64_t pauseMark_ = 0;
    std::int64_t starts_[MAX_HANDLES] = {};
    _TIME::TimerTask* tasks_[MAX_HANDLES] = {};
    // Bumped whenever a slot is filled or emptied, so the due-task pass can tell its task from
    // a new one that took the same slot (possibly at the same address) during the run.
    unsigned generations_[MAX_HANDLES] = {};
    // Set while a slot's task is being released and deleted: a second removal of that slot from
    // its onRemove or destructor is ignored rather than deleting the task twice.
    bool removing_[MAX_HANDLES] = {};
    bool running_ = true;
};
