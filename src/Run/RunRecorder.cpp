#include "Run/RunRecorder.h"

#include "Platform/Clock.h"

RunRecorder::RunRecorder(std::ostream& script, Platform::SampledClock& clock,
                         std::int64_t calendarStart, std::ostream* log, const char* header)
    : script_(script), logStream_(log), log_(RunScript{}, log, std::string(), 1) {
    log_.setOpenEnded(true);
    script_ << header << '\n'
            << "pass 0 calendar " << calendarStart << std::endl;
    // The sleep of a pass comes after its beforePass; any other sleep is a wait slice's, made
    // before that slice's hook.
    clock.setSleepListener([this](std::int64_t ticks) {
        if (passSleepPending_) {
            passSleepPending_ = false;
            script_ << "pass " << pass_;
        } else {
            script_ << "wait " << waitSlices_;
        }
        script_ << " clock " << ticks << "\n";
    });
}

void RunRecorder::note(const std::string& line) {
    script_ << line << '\n';
    unflushed_ = true;
}

void RunRecorder::write(const std::string& words) {
    script_ << stamp_ << ' ' << words << '\n';
    unflushed_ = true;
}

// The first drain comes after the first hook. A real window starts without the focus, which a
// headless one always has: the replay starts by losing it too.
void RunRecorder::attach(Platform::Window& window) {
    if (attached_) {
        return;
    }
    attached_ = true;
    if (!window.hasFocus()) {
        write(scriptWords({Platform::InjectedEvent::Kind::FocusLost}));
    }
    window.setEventTap([this](const Platform::InjectedEvent& e) { write(scriptWords(e)); });
}

void RunRecorder::duringWait(Platform::Window& window, Game& game) {
    stamp_ = "wait " + std::to_string(waitSlices_);
    ++waitSlices_;
    attach(window);
    log_.duringWait(window, game);
}

void RunRecorder::beforePass(int pass, Platform::Window& window) {
    pass_ = pass;
    passSleepPending_ = true;
    stamp_ = "pass " + std::to_string(pass);
    attach(window);
    log_.beforePass(pass, window);
}

void RunRecorder::afterPass(int pass, bool stepped, Game& game) {
    lastPass_ = pass;
    log_.afterPass(pass, stepped, game);
    // Whoever drives the session (a person, a test) may follow the log as it grows.
    if (logStream_ != nullptr) {
        logStream_->flush();
    }
    // A recording cut short (the game crashing, the machine stopping) keeps what it had.
    if (unflushed_) {
        script_.flush();
        unflushed_ = false;
    }
}

// A run that ended in a wait (the splash closed) ends the replay there by itself.
void RunRecorder::finish() {
    if (lastPass_ >= 0) {
        script_ << "pass " << lastPass_ << " quit\n";
    }
    script_.flush();
}
