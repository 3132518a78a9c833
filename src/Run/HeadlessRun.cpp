/*
 * Carries out a script through the loop's hooks: input and quits go in before a pass, screenshots
 * are taken after it, and wait-stamped commands run in duringWait. done_ runs parallel to the
 * script's commands and marks those dealt with, so the hooks can scan the whole list each time.
 * afterPass counts the steps that due, drawFrame and the log rely on, and decides when the run
 * ends. In a replay, the clock's sleeps are checked against the pass and wait counters kept by the
 * same hooks.
 */
#include "Run/HeadlessRun.h"

#include <algorithm>
#include <cstdio>

#include "Game/Game.h"
#include "Run/StateLogFields.h"
#include "Graphics/Graphics.h"
#include "Platform/Clock.h"
#include "Platform/Renderer.h"

namespace {
// Also used when the pass limit or a stall ends the run, so the code does not tell these apart;
// hitPassLimit and stepsStalled do.
constexpr int kScriptQuitCode = 0;
}

// done_ is sized from script_, as the parameter has been moved from by then; this needs script_
// declared before done_ in the class.
HeadlessRun::HeadlessRun(RunScript script, std::ostream* log, std::string screenshotDir,
                         int maxPasses)
    : script_(std::move(script)), done_(script_.commands.size(), false), log_(log),
      screenshotDir_(std::move(screenshotDir)), maxPasses_(maxPasses) {}

// Appending keeps the indices of the earlier commands, so their done_ flags still fit. It may move
// the commands in memory, so it must not be called from inside a loop that holds a reference to
// one.
void HeadlessRun::addCommands(const std::vector<ScriptCommand>& commands) {
    script_.commands.insert(script_.commands.end(), commands.begin(), commands.end());
    done_.resize(script_.commands.size(), false);
}

// Pass-stamped commands are due on their pass; step-stamped ones once that many steps have run.
// Wait-stamped ones are run only by duringWait.
bool HeadlessRun::due(const ScriptCommand& c, int pass) const {
    switch (c.stamp) {
    case ScriptCommand::Stamp::Pass:
        return c.at == pass;
    case ScriptCommand::Stamp::Step:
        // Not an equality: a command for step 120 added when 125 steps have run is still due, and
        // done_ keeps it from running again. Step 0 is due before the first pass.
        return c.at <= steps_;
    default:
        return false;
    }
}

// The recorded sleeps come in the order they were made; each says where it was made, which must
// be where the replay makes it: the sleep of the pass just begun, or else the sleep before the
// next wait slice.
void HeadlessRun::replayClockOn(Platform::ManualClock& clock) {
    // The clock keeps a callback holding this object's address, so the object must neither move
    // nor die while the clock still sleeps.
    clock.setSleepSource([this]() -> std::optional<std::int64_t> {
        if (nextSleep_ >= script_.sleeps.size()) {
            return std::nullopt;
        }
        const ScriptCommand& c = script_.sleeps[nextSleep_++];
        // beforePass raises the flag and the first sleep after it takes it down; further sleeps
        // before the next pass are matched against the wait slices.
        const bool inPass = passSleepPending_;
        passSleepPending_ = false;
        const bool same = inPass ? c.stamp == ScriptCommand::Stamp::Pass && c.at == pass_
                                 : c.stamp == ScriptCommand::Stamp::Wait && c.at == waitSlices_;
        // Only the first mismatch is kept. The recorded length is returned all the same, so the
        // replay goes on.
        if (!same && divergence_.empty()) {
            divergence_ =
                "the recording slept in " +
                std::string(c.stamp == ScriptCommand::Stamp::Pass ? "pass " : "wait ") +
                std::to_string(c.at) + ", the replay in " +
                (inPass ? "pass " + std::to_string(pass_) : "wait " + std::to_string(waitSlices_));
        }
        return c.ticks;
    });
}

void HeadlessRun::duringWait(Platform::Window& window, Game& game) {
    window_ = &window;
    for (std::size_t i = 0; i < script_.commands.size(); ++i) {
        const ScriptCommand& c = script_.commands[i];
        if (done_[i] || c.stamp != ScriptCommand::Stamp::Wait || c.at != waitSlices_) {
            continue;
        }
        done_[i] = true;
        if (c.kind == ScriptCommand::Kind::Screenshot) {
            screenshot(c, game, false);
        } else if (c.kind == ScriptCommand::Kind::Input) {
            window.inject(c.event);
        } else {
            window.postQuit(kScriptQuitCode);
            quitPosted_ = true;
        }
    }
    // Raised after the commands, so slices count from 0 and a sleep made after slice 0 is compared
    // with wait 1.
    ++waitSlices_;
}

void HeadlessRun::screenshot(const ScriptCommand& c, Game& game, bool missed) {
    const std::string path = screenshotDir_.empty() ? c.file : screenshotDir_ + "/" + c.file;
    Platform::Renderer* device = game.mGraphics->renderer().device();
    // A missed screenshot is listed as a failure without saving anything, since the frame now on
    // the device is not the one asked for.
    if (missed || device == nullptr || !device->saveFramePng(path)) {
        failures_.push_back(path);
    }
}

void HeadlessRun::beforePass(int pass, Platform::Window& window) {
    window_ = &window;
    pass_ = pass;
    passSleepPending_ = true;
    for (std::size_t i = 0; i < script_.commands.size(); ++i) {
        const ScriptCommand& c = script_.commands[i];
        // Screenshots are left for afterPass, when the pass has been played.
        if (done_[i] || c.kind == ScriptCommand::Kind::Screenshot || !due(c, pass)) {
            continue;
        }
        done_[i] = true;
        if (c.kind == ScriptCommand::Kind::Input) {
            window.inject(c.event);
        } else {
            window.postQuit(kScriptQuitCode);
            quitPosted_ = true;
        }
    }
}

void HeadlessRun::afterPass(int pass, bool stepped, Game& game) {
    if (stepped) {
        // Counted before the log and the screenshots, so both see the step just run under its own
        // number, the first being 1.
        ++steps_;
        lastStepPass_ = pass;
    }
    writeLog(pass, stepped, game);
    // The blocking waits come only from the menu, which play never returns to.
    if (game.mState != Game::STATE_MENU) {
        for (std::size_t i = 0; i < script_.commands.size(); ++i) {
            const ScriptCommand& c = script_.commands[i];
            if (!done_[i] && c.stamp == ScriptCommand::Stamp::Wait) {
                // Marked done even though input and quits are dropped here; left open, they would
                // keep allDone false until the pass limit.
                done_[i] = true;
                if (c.kind == ScriptCommand::Kind::Screenshot) {
                    screenshot(c, game, true);
                }
            }
        }
    }
    for (std::size_t i = 0; i < script_.commands.size(); ++i) {
        const ScriptCommand& c = script_.commands[i];
        if (done_[i] || c.kind != ScriptCommand::Kind::Screenshot ||
            c.stamp == ScriptCommand::Stamp::Wait) {
            continue;
        }
        // A step screenshot needs a step in this very pass. For step 5 it is taken in the pass
        // that raises steps_ to 5; if steps_ is already 7, it counts as missed.
        const bool now =
            c.stamp == ScriptCommand::Stamp::Pass ? c.at == pass : stepped && c.at == steps_;
        const bool missed = c.stamp == ScriptCommand::Stamp::Pass ? c.at < pass : c.at < steps_;
        if (!now && !missed) {
            continue;
        }
        done_[i] = true;
        screenshot(c, game, missed);
    }
    // An open-ended run leaves here, so neither the stall check nor the pass limit ends it.
    if (quitPosted_ || window_ == nullptr || openEnded_) {
        return;
    }
    // True for an empty script as well, which therefore ends after its first pass.
    const bool allDone = std::all_of(done_.begin(), done_.end(), [](bool d) { return d; });
    // Step-stamped commands wait for steps; in the menu or in game over none ever comes.
    if (!allDone && waitsForSteps() && pass - lastStepPass_ >= kStepStallPasses) {
        // With the last step in pass 200, this is reached in pass 10200. With no step at all it is
        // pass 9999, as lastStepPass_ starts at -1.
        stepsStalled_ = true;
        window_->postQuit(kScriptQuitCode);
        quitPosted_ = true;
        return;
    }
    if (allDone || pass + 1 >= maxPasses_) {
        // A script that completes in the last allowed pass has not hit the limit.
        hitPassLimit_ = !allDone;
        window_->postQuit(kScriptQuitCode);
        quitPosted_ = true;
    }
}

// The screenshots afterPass will take in this pass.
bool HeadlessRun::drawFrame(int pass, bool stepped, bool gameWants) {
    if (drawEveryFrame_ && gameWants) {
        return true;
    }
    for (std::size_t i = 0; i < script_.commands.size(); ++i) {
        const ScriptCommand& c = script_.commands[i];
        if (done_[i] || c.kind != ScriptCommand::Kind::Screenshot) {
            continue;
        }
        // afterPass has yet to count this pass's step, hence the + 1: with steps_ at 4, a pass
        // that stepped is drawn for a screenshot of step 5.
        if ((c.stamp == ScriptCommand::Stamp::Pass && c.at == pass) ||
            (c.stamp == ScriptCommand::Stamp::Step && stepped && c.at == steps_ + 1)) {
            return true;
        }
    }
    return false;
}

bool HeadlessRun::waitsForSteps() const {
    for (std::size_t i = 0; i < script_.commands.size(); ++i) {
        if (!done_[i] && script_.commands[i].stamp == ScriptCommand::Stamp::Step) {
            return true;
        }
    }
    return false;
}

void HeadlessRun::writeLog(int pass, bool stepped, const Game& game) {
    if (log_ == nullptr) {
        return;
    }
    std::string line;
    line.reserve(256);
    appendLogField(line, "pass", "%d", pass);
    // Drops the character written ahead of the first field, so it must come before the other
    // fields are added only in the sense that those keep theirs.
    line.erase(0, 1);
    appendLogField(line, "step", "%d", steps_);
    appendLogField(line, "stepped", "%d", stepped ? 1 : 0);
    appendLogField(line, "state", "%d", game.mState);
    appendLogField(line, "level", "%d", game.mLevel);
    appendLogField(line, "frameTime", "%.3f", static_cast<double>(game.mFrameTime));
    // Later fields are appended here, one call per subsystem, each in its own file.
    appendPlayerFields(line, game);
    appendGraphicsLogFields(line, game);
    appendSoundFields(line, game);
    appendEnemyFields(line, game);
    appendBossFields(line, game);
    appendPauseLogFields(line, game);
    appendReliabilityLogFields(line, pass, game);
    appendCursorLogFields(line, game);
    line += '\n';
    *log_ << line;
}
