#pragma once

// A script played by the headless driver on a copy of the built game folder, and its state log
// read back as one map of fields per pass: what the end-to-end runs on the real content check.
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

// The fields of one state-log line; of a repeated key (the enemies' `e`) only the first.
using Line = std::map<std::string, std::string>;

inline std::vector<Line> readLog(const fs::path& file) {
    std::vector<Line> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        Line line;
        state_log::forEachField(text, [&](std::string key, std::string value) {
            line.emplace(std::move(key), std::move(value)); // keeps the first of a repeated key
        });
        lines.push_back(std::move(line));
    }
    return lines;
}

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
        const std::string command = std::string("'") + SKARNVEIL_HEADLESS_EXE + "' --dir '" +
                                    game().string() + "' --log '" + (dir_ / "state.log").string() +
                                    "' '" + SKARNVEIL_TEST_DATA + "/" + script + "' 2>'" +
                                    (dir_ / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        log_ = readLog(dir_ / "state.log");
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::string() : command;
    }
    const std::vector<Line>& log() const { return log_; }

    // As play, with more options for the driver (e.g. "--draw"), the log and the driver's
    // standard error written to `name`.log and `name`.err in the scratch folder; log() is not
    // touched. Returns the command when the driver did not end with status 0.
    std::string playWith(const std::string& script, const std::string& options,
                         const std::string& name) {
        const std::string command = std::string("'") + SKARNVEIL_HEADLESS_EXE + "' " + options +
                                    " --dir '" + game().string() + "' --log '" +
                                    (dir_ / (name + ".log")).string() + "' '" + script + "' 2>'" +
                                    (dir_ / (name + ".err")).string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::string() : command;
    }
    fs::path dir() const { return dir_; }

private:
    fs::path dir_;
    std::vector<Line> log_;
};

} // namespace scripted_run
