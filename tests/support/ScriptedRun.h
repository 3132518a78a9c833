#pragma once

// The headless driver's command line, made in one place for every test that starts it; a script
// played on a copy of the built game folder, and its state log read back as one map of fields
// per pass: what the end-to-end runs on the real content check.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/StateLog.h"

namespace scripted_run {

namespace fs = std::filesystem;

using state_log::Line;
using state_log::readLog;

// The first line from `from` on that satisfies the test, or lines.size().
template <typename Test>
std::size_t find(const std::vector<Line>& lines, std::size_t from, Test test) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (test(lines[i])) {
            return i;
        }
    }
    return lines.size();
}

inline bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// One start of the headless driver, its command line written in this one place. What is left
// empty is left out: without a game folder the driver plays the working folder, without a script
// (and with --interactive) it reads its commands from the standard input, and the standard
// streams not given are the test's own.
struct Driver {
    fs::path game{};       // --dir
    fs::path log{};        // --log
    fs::path shots{};      // --shots
    std::string options{}; // more options as the shell reads them ("--draw", "--max-passes 9")
    fs::path script{};     // the script it plays
    fs::path input{};      // its standard input
    fs::path output{};     // its standard output
    fs::path errors{};     // its standard error ("/dev/null" to drop it)
    std::string program = SKARNVEIL_HEADLESS_EXE;

    static std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

    // For a shell: the test's own wrappers (a memory limit, a timeout) may go around it.
    std::string command() const {
        std::string line = quoted(program);
        if (!options.empty()) {
            line += " " + options;
        }
        const auto add = [&line](const char* before, const fs::path& p) {
            if (!p.empty()) {
                line += before + quoted(p);
            }
        };
        add(" --dir ", game);
        add(" --log ", log);
        add(" --shots ", shots);
        add(" ", script);
        add(" <", input);
        add(" >", output);
        add(" 2>", errors);
        return line;
    }
    // The driver's exit status; -1 when it did not exit (killed by a signal).
    int run() const {
        const int status = std::system(command().c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// The driver played in a test's folder laid out as the small-fixture tests lay it: the game in
// dir/game, the script written to dir/run.txt, the log, screenshots and standard error beside it.
inline int driveIn(const fs::path& dir, const std::string& script, const std::string& options = "") {
    std::ofstream(dir / "run.txt") << script;
    return Driver{.game = dir / "game",
                  .log = dir / "state.log",
                  .shots = dir / "shots",
                  .options = options,
                  .script = dir / "run.txt",
                  .errors = dir / "stderr.txt"}
        .run();
}

// A scratch folder holding a copy of the built game folder (`game`), removed with the object.
class Run {
public:
    // `name` tells runs of the same process apart; `scores` seeds "score.tbl" when not empty.
    Run(const std::string& name, const std::string& scores)
        : dir_(fs::temp_directory_path() /
               ("skarnveil-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(SKARNVEIL_GAME_FOLDER, dir_ / "game", fs::copy_options::recursive);
        if (!scores.empty()) {
            std::ofstream(dir_ / "game" / "score.tbl") << scores;
        }
    }
    ~Run() { fs::remove_all(dir_); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    fs::path game() const { return dir_ / "game"; }

    // Plays tests/data/<script>; returns the command when the driver did not end with status 0,
    // else an empty string. The log is then in log().
    std::string play(const std::string& script) {
        const Driver driver{.game = game(),
                            .log = dir_ / "state.log",
                            .script = fs::path(SKARNVEIL_TEST_DATA) / script,
                            .errors = dir_ / "stderr.txt"};
        const int status = driver.run();
        log_ = readLog(dir_ / "state.log");
        return status == 0 ? std::string() : driver.command();
    }
    const std::vector<Line>& log() const { return log_; }

    // As play, with more options for the driver (e.g. "--draw"), the log and the driver's
    // standard error written to `name`.log and `name`.err in the scratch folder; log() is not
    // touched. Returns the command when the driver did not end with status 0.
    std::string playWith(const std::string& script, const std::string& options,
                         const std::string& name) {
        const Driver driver{.game = game(),
                            .log = dir_ / (name + ".log"),
                            .options = options,
                            .script = script,
                            .errors = dir_ / (name + ".err")};
        return driver.run() == 0 ? std::string() : driver.command();
    }
    fs::path dir() const { return dir_; }

private:
    fs::path dir_;
    std::vector<Line> log_;
};

} // namespace scripted_run
