#include "Time/TimerTask.h"

#include "Game/Game.h"
#include "Time/TickTimer.h"

namespace _TIME {

TimerTask::TimerTask(float delay, bool repeat)
    : handle_(gGame->mTickTimer->newHandle()), delay_(delay), repeat_(repeat) {}

TimerTask::TimerTask(const TimerTask& other)
    : handle_(other.handle_), delay_(other.delay_), repeat_(other.repeat_) {}

// The base destructor does not give the handle back: the caller's original and the stored clone
// share it, and only the clone's release returns it.
TimerTask::~TimerTask() = default;

float TimerTask::timeLeft() const {
    return static_cast<float>(delay_ - gGame->mTickTimer->elapsed(static_cast<unsigned>(handle_)));
}

void TimerTask::fire() {
    run();
    if (repeat_) {
        gGame->mTickTimer->restart(static_cast<unsigned>(handle_));
    }
}

void TimerTask::release() {
    onRemove();
    gGame->mTickTimer->releaseHandle(handle_);
}

} // namespace _TIME
