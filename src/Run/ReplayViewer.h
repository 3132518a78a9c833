#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "Platform/Clock.h"
#include "Platform/Window.h"
#include "Run/RunScript.h"

struct LaunchConfig;

// What the person watching a replay does with the keys: Space pauses and resumes, Right and Left
// step the speed up and down (1/4, 1/2, 1, 2, 4, 8 times the game's pace), Escape leaves. Every
// other key, the mouse and the focus are kept from the recorded game, which sees only its own
// input; closing the window leaves too.
class ReplayControls {
public:
    static constexpr double kSpeeds[] = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
    static constexpr int kNormalSpeed = 2;

    // True when the event is the viewer's (not for the game).
    bool handle(const Platform::InjectedEvent& event);
    double speed() const { return kSpeeds[speed_]; }
    void setSpeed(double speed);
    bool paused() const { return paused_; }
    bool leaving() const { return leaving_; }
    // What the corner of the picture says: "REPLAY 8X", "REPLAY 1/4X", "REPLAY PAUSED".
    std::string label() const;

private:
    int speed_ = kNormalSpeed;
    bool paused_ = false;
    bool leaving_ = false;
};

// The game's pace on a recording's clock: each sleep lasts what it lasted when recorded (the
// manual clock hands out those lengths) and, on the real clock, that long divided by the speed.
class PacedClock final : public Platform::Clock {
public:
    PacedClock(Platform::ManualClock& recorded, Platform::Clock& real);

    std::int64_t counter() const override { return recorded_.counter(); }
    std::int64_t frequency() const override { return recorded_.frequency(); }
    void sleep(int milliseconds) override;
    void setSpeed(double speed);
    // Paced afresh from now (after a pause, or a frame that took long).
    void resync();

private:
    Platform::ManualClock& recorded_;
    Platform::Clock& real_;
    double speed_ = 1.0;
    std::int64_t realDue_ = 0;
};

// A recording as read for a replay. A file cut short (the game killed while it was written) is
// read up to its last whole line and ends where the recording ends. Empty, with the reason in
// error, when it cannot be read or does not fit this game.
std::optional<RunScript> readRecording(const std::string& path, const std::string& version,
                                       const std::string& pack, std::string& error,
                                       std::string& warning);

struct ReplayOptions {
    // The run's state log and screenshots (the headless viewer of tests).
    std::ostream* log = nullptr;
    std::string shots;
    double speed = 1.0;
    // The clock the pace is kept on; none: the system's.
    Platform::Clock* realClock = nullptr;
    // Whatever else the command line sets on the run (told the config just before it starts).
    std::function<void(LaunchConfig&)> configure;
};

// `skarnveil --replay FILE`: plays the recording in the window at its pace, with its sounds,
// "REPLAY" and the speed in the bottom-right corner. Never writes "score.tbl"; is not recorded.
// Returns 0, or 1 when the recording cannot be replayed here (said on standard error).
int watchReplay(const std::string& path, const Platform::WindowConfig& window,
                const ReplayOptions& options = {});
