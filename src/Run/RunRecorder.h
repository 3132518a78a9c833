#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "Game/GameMain.h"
#include "Run/HeadlessRun.h"

namespace Platform {
class SampledClock;
}

// Records a real run as a script the headless driver replays to the same state log: every input
// event the window drains, stamped with the pass (or wait slice) whose drain took it, and the
// length of every sleep of the run's clock, so that the replay's manual clock reads the same
// times as the real one did. Also writes the run's own state log when given one.
class RunRecorder : public LoopObserver {
public:
    // header: the recording's first line, a comment.
    RunRecorder(std::ostream& script, Platform::SampledClock& clock, std::int64_t calendarStart,
                std::ostream* log,
                const char* header = "# Recorded by skarnveil-headless --record; replay it with "
                                     "skarnveil-headless.");

    void beforePass(int pass, Platform::Window& window) override;
    void afterPass(int pass, bool stepped, Game& game) override;
    void duringWait(Platform::Window& window, Game& game) override;
    // After the run: ends the script with a quit in the run's last pass. The game reads input
    // only in passes that step, so a replay left to end after its last input would end a pass
    // early whenever that input came in a pass without a step.
    void finish();
    // A whole line of the recording's own (what it was made with, the player's path).
    void note(const std::string& line);

private:
    void attach(Platform::Window& window);
    void write(const std::string& words);

    std::ostream& script_;
    std::ostream* logStream_;
    HeadlessRun log_;
    std::string stamp_ = "wait 0";
    int pass_ = -1;
    int lastPass_ = -1;
    int waitSlices_ = 0;
    bool passSleepPending_ = false;
    bool attached_ = false;
    bool unflushed_ = false;
};
