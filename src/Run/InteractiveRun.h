#pragma once

#include <istream>
#include <ostream>
#include <sstream>

#include "Game/GameMain.h"
#include "Run/HeadlessRun.h"

// A headless run steered from outside, a pass at a time: after each pass its state-log line goes
// to `out`, and the commands for the passes to come are read from `in` in the script's own words
// (`step 120 key down D`, `pass 4000 quit`), ended by a line holding only ".". The commands join
// the run's script, so the script of everything sent replays the same run. The end of `in` ends
// the run. A bot can so play the real game and write the script of what it did.
class InteractiveRun : public LoopObserver {
public:
    // `run` plays the commands and writes its state-log lines into `lines`; `log` (may be null)
    // also gets every line.
    InteractiveRun(HeadlessRun& run, std::ostringstream& lines, std::istream& in,
                   std::ostream& out, std::ostream* log);

    void beforePass(int pass, Platform::Window& window) override;
    void afterPass(int pass, bool stepped, Game& game) override;
    void duringWait(Platform::Window& window, Game& game) override;

    // The first bad command line read, with its reason (empty while all were good).
    const std::string& error() const { return error_; }

private:
    HeadlessRun& run_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream* log_;
    std::ostringstream& line_;
    Platform::Window* window_ = nullptr;
    bool ended_ = false;
    std::string error_;
};
