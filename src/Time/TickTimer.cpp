#include "Time/TickTimer.h"

#include <cstdio>
#include <cstdlib>

#include "Platform/Clock.h"
#include "Time/TimerTask.h"

TickTimer::TickTimer(Platform::Clock& clock)
    : clock_(clock), current_(clock.counter()), frequency_(clock.frequency()) {}

// Tasks still scheduled are deleted with the timer; their handles die with it.
TickTimer::~TickTimer() {
    for (auto*& task : tasks_) {
        delete task;
        task = nullptr;
    }
}

void TickTimer::update() {
    if (!running_) {
        return;
    }
    current_ = clock_.counter();
    runTasks();
}

void TickTimer::sample() {
    if (running_) {
        current_ = clock_.counter();
    }
}

int TickTimer::newHandle() {
    for (int h = 0; h < MAX_HANDLES; ++h) {
        if (starts_[h] == 0) {
            starts_[h] = current_;
            return h;
        }
    }
    return NO_HANDLE;
}

// An unchecked index would read outside the arrays, so the check holds in every build type.
void TickTimer::checkHandle(unsigned h) const {
    if (h >= static_cast<unsigned>(MAX_HANDLES)) {
        std::fprintf(stderr, "Assertion failed: h < MAX_HANDLES, file .\\src\\Time\\TickTimer\n");
        std::abort();
    }
}

double TickTimer::elapsed(unsigned h) const {
    if (h == static_cast<unsigned>(NO_HANDLE)) {
        return 0.0;
    }
    checkHandle(h);
    const long double ticks = static_cast<long double>(current_ - starts_[h]);
    return static_cast<double>(ticks / static_cast<long double>(frequency_) * 1000.0L);
}

double TickTimer::restart(unsigned h) {
    if (h == static_cast<unsigned>(NO_HANDLE)) {
        return 0.0;
    }
    const double before = elapsed(h);
    starts_[h] = current_;
    return before;
}

void TickTimer::freeHandle(int h) {
    if (h >= 0 && h < MAX_HANDLES) {
        starts_[h] = 0;
    }
}

void TickTimer::releaseHandle(int& h) {
    freeHandle(h);
    h = NO_HANDLE;
}

void TickTimer::pause() {
    if (running_) {
        running_ = false;
        pauseMark_ = current_;
    }
}

// Handles keep their readings across a pause: their starts move forward by the paused time.
void TickTimer::resume() {
    if (running_) {
        return;
    }
    running_ = true;
    const std::int64_t now = clock_.counter();
    const std::int64_t paused = now - pauseMark_;
    for (auto& start : starts_) {
        if (start != 0) {
            start += paused;
        }
    }
    current_ = now;
    pauseMark_ = 0;
}

void TickTimer::togglePause() {
    if (running_) {
        pause();
    } else {
        resume();
    }
}

int TickTimer::addTask(const _TIME::TimerTask& task) {
    for (int slot = 0; slot < MAX_HANDLES; ++slot) {
        if (tasks_[slot] == nullptr) {
            tasks_[slot] = task.clone();
            ++generations_[slot];
            return slot;
        }
    }
    return -1;
}

// The slot stays taken until the task is released and deleted, so a task that onRemove
// schedules lands in another slot instead of the one about to be emptied.
void TickTimer::removeTask(unsigned slot) {
    if (slot >= static_cast<unsigned>(MAX_HANDLES) || tasks_[slot] == nullptr || removing_[slot]) {
        return;
    }
    _TIME::TimerTask* task = tasks_[slot];
    removing_[slot] = true;
    task->release();
    delete task;
    tasks_[slot] = nullptr;
    removing_[slot] = false;
    ++generations_[slot];
}

void TickTimer::removeAllTasks() {
    for (unsigned slot = 0; slot < static_cast<unsigned>(MAX_HANDLES); ++slot) {
        removeTask(slot);
    }
}

void TickTimer::runTasks() {
    for (unsigned slot = 0; slot < static_cast<unsigned>(MAX_HANDLES); ++slot) {
        _TIME::TimerTask* task = tasks_[slot];
        if (task == nullptr || task->timeLeft() > 0.0f) {
            continue;
        }
        // The task may be removed by its own run (a level load clears all tasks), and another
        // may then be stored in its slot: only the slot's generation tells them apart.
        const unsigned generation = generations_[slot];
        task->run();
        if (generations_[slot] != generation) {
            continue;
        }
        if (task->repeat()) {
            restart(static_cast<unsigned>(task->handle()));
        } else {
            removeTask(slot);
        }
    }
}

const _TIME::TimerTask* TickTimer::taskAt(int slot) const {
    return slot >= 0 && slot < MAX_HANDLES ? tasks_[slot] : nullptr;
}

bool TickTimer::handleInUse(int h) const {
    return h >= 0 && h < MAX_HANDLES && starts_[h] != 0;
}
