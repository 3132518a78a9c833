/*
 * Wraps a HeadlessRun and makes each pass an exchange: the wrapped run writes its log line into a
 * shared buffer, afterPass sends it out, then blocks reading commands until a "." line. Parsed
 * commands join the run's script; a bad one or the end of input posts the quit.
 */
#include "Run/InteractiveRun.h"

#include <string>

#include "Run/RunScript.h"

namespace {
constexpr int kQuitCode = 0;
}

InteractiveRun::InteractiveRun(HeadlessRun& run, std::ostringstream& lines, std::istream& in,
                               std::ostream& out, std::ostream* log)
    : run_(run), in_(in), out_(out), log_(log), line_(lines) {}

void InteractiveRun::beforePass(int pass, Platform::Window& window) {
    window_ = &window;
    run_.beforePass(pass, window);
}

void InteractiveRun::duringWait(Platform::Window& window, Game& game) {
    window_ = &window;
    run_.duringWait(window, game);
}

void InteractiveRun::afterPass(int pass, bool stepped, Game& game) {
    run_.afterPass(pass, stepped, game);
    const std::string line = line_.str();
    // Emptied each pass, or the next one would send this line again.
    line_.str(std::string());
    if (log_ != nullptr) {
        *log_ << line;
    }
    if (ended_) {
        return;
    }
    out_ << line << std::flush;
    // The commands for the next passes, up to the "." that hands the pass back.
    std::string commands;
    std::string text;
    bool closed = false;
    while (std::getline(in_, text)) {
        if (text == ".") {
            closed = true;
            break;
        }
        commands += text + '\n';
    }
    std::istringstream script(commands);
    ScriptError bad{};
    const auto parsed = parseRunScript(script, bad);
    if (!parsed) {
        // The line number counts within this pass's block, as each block is parsed by itself.
        error_ = "line " + std::to_string(bad.line) + " of pass " + std::to_string(pass) + ": " +
                 bad.message;
    } else {
        run_.addCommands(parsed->commands);
    }
    if ((!closed || !parsed) && window_ != nullptr) {
        ended_ = true;
        window_->postQuit(kQuitCode);
    }
}
