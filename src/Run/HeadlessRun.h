#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Game/GameMain.h"
#include "Run/RunScript.h"

namespace Platform {
class ManualClock;
}

// Plays a script into a run of the game and records it: a state log line per pass and the
// screenshots the script asks for. Ends the run after the script's last command, or after
// maxPasses as a guard against a script that waits for steps that never come.
class HeadlessRun : public LoopObserver {
public:
    HeadlessRun(RunScript script, std::ostream* log, std::string screenshotDir, int maxPasses);

    void beforePass(int pass, Platform::Window& window) override;
    void afterPass(int pass, bool stepped, Game& game) override;
    void duringWait(Platform::Window& window, Game& game) override;
    // Only the frames a screenshot saves are drawn, unless every frame is asked for (--draw);
    // the state log is the same either way.
    bool drawFrame(int pass, bool stepped, bool gameWants) override;
    void setDrawEveryFrame(bool every) { drawEveryFrame_ = every; }

    // A replay: the clock's sleeps take the recorded lengths of the script, in order.
    void replayClockOn(Platform::ManualClock& clock);
    // Where a replayed sleep came at another point of the run than in the recording (empty
    // while the replay follows it).
    const std::string& replayDivergence() const { return divergence_; }
    // Runs until the game quits, however long: the log of a recorded run.
    void setOpenEnded(bool openEnded) { openEnded_ = openEnded; }
    // Commands added while the run goes on (a steered run): they join the script's own.
    void addCommands(const std::vector<ScriptCommand>& commands);

    int steps() const { return steps_; }
    bool hitPassLimit() const { return hitPassLimit_; }
    // Passes without a step after which step-stamped commands are given up.
    static constexpr int kStepStallPasses = 10000;
    // The run was ended because step-stamped commands were waiting and no step had run for
    // kStepStallPasses passes.
    bool stepsStalled() const { return stepsStalled_; }
    // Screenshots that could not be written.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    bool due(const ScriptCommand& c, int pass) const;
    void writeLog(int pass, bool stepped, const Game& game);
    bool waitsForSteps() const;
    void screenshot(const ScriptCommand& c, Game& game, bool missed);

    RunScript script_;
    std::vector<bool> done_;
    std::ostream* log_;
    std::string screenshotDir_;
    int maxPasses_;
    Platform::Window* window_ = nullptr;
    int steps_ = 0;
    int waitSlices_ = 0;
    bool quitPosted_ = false;
    bool hitPassLimit_ = false;
    bool stepsStalled_ = false;
    int lastStepPass_ = -1;
    std::vector<std::string> failures_;
    std::size_t nextSleep_ = 0;
    bool passSleepPending_ = false;
    int pass_ = -1;
    std::string divergence_;
    bool openEnded_ = false;
    bool drawEveryFrame_ = false;
};
