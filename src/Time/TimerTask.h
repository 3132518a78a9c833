#pragma once

namespace _TIME {

// Delayed or repeating work, stored and run by the tick timer. The timer keeps a clone of the
// object handed to addTask; the clone shares the original's handle and gives it back on removal.
class TimerTask {
public:
    TimerTask(float delay, bool repeat);
    TimerTask(const TimerTask& other);
    TimerTask& operator=(const TimerTask&) = delete;
    virtual ~TimerTask();

    virtual void run() = 0;
    virtual void onRemove() {}
    virtual TimerTask* clone() const = 0;

    // Milliseconds until due; zero or negative means due.
    float timeLeft() const;
    // run, then restart the handle if the task still repeats.
    void fire();
    // onRemove, then give the handle back.
    void release();

    int handle() const { return handle_; }
    float delay() const { return delay_; }
    bool repeat() const { return repeat_; }
    void setRepeat(bool repeat) { repeat_ = repeat; }

private:
    int handle_;
    float delay_;
    bool repeat_;
};

} // namespace _TIME
