// Runs the game without a display: manual clock, scripted input, a state log and screenshots.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Game/GameMain.h"
#include "Game/HeadlessRun.h"
#include "Game/RunScript.h"
#include "Platform/Clock.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: skarnveil-headless [--dir GAME_DIR] [--log FILE] [--shots DIR]\n"
                 "                          [--max-passes N] SCRIPT\n"
                 "Runs the game in GAME_DIR (default: the current directory) on a manual clock,\n"
                 "feeding it the input of SCRIPT; see the README for the script format.\n");
}

} // namespace

int main(int argc, char** argv) {
    std::string dir, logPath, shots, scriptPath;
    int maxPasses = 1'000'000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--dir") {
            dir = value();
        } else if (arg == "--log") {
            logPath = value();
        } else if (arg == "--shots") {
            shots = value();
        } else if (arg == "--max-passes") {
            maxPasses = std::atoi(value().c_str());
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (scriptPath.empty() && arg[0] != '-') {
            scriptPath = arg;
        } else {
            usage();
            return 2;
        }
    }
    if (scriptPath.empty() || maxPasses <= 0) {
        usage();
        return 2;
    }
    // Paths given on the command line are relative to where we were started.
    namespace fs = std::filesystem;
    const auto absolute = [](const std::string& p) {
        return p.empty() ? p : fs::absolute(p).string();
    };
    scriptPath = absolute(scriptPath);
    logPath = absolute(logPath);
    shots = absolute(shots);

    std::ifstream scriptFile(scriptPath);
    if (!scriptFile) {
        std::fprintf(stderr, "skarnveil-headless: cannot read script %s\n", scriptPath.c_str());
        return 2;
    }
    ScriptError error{};
    auto script = parseRunScript(scriptFile, error);
    if (!script) {
        std::fprintf(stderr, "skarnveil-headless: %s:%d: %s\n", scriptPath.c_str(), error.line,
                     error.message.c_str());
        return 2;
    }
    std::ofstream log;
    if (!logPath.empty()) {
        log.open(logPath);
        if (!log) {
            std::fprintf(stderr, "skarnveil-headless: cannot write log %s\n", logPath.c_str());
            return 2;
        }
    }
    std::error_code ec;
    if (!shots.empty()) {
        fs::create_directories(shots, ec);
    }
    if (!dir.empty()) {
        fs::current_path(dir, ec);
        if (ec) {
            std::fprintf(stderr, "skarnveil-headless: cannot enter %s\n", dir.c_str());
            return 2;
        }
    }

    HeadlessRun run(std::move(*script), logPath.empty() ? nullptr : &log, shots, maxPasses);
    Platform::ManualClock clock;
    LaunchConfig config{clock, Platform::WindowConfig{true, Platform::DisplayMode::Windowed}, &run};
    config.manualAudio = true;
    const int result = runGame(config);

    for (const auto& failed : run.failures()) {
        std::fprintf(stderr, "skarnveil-headless: screenshot not written: %s\n", failed.c_str());
    }
    if (run.stepsStalled()) {
        std::fprintf(stderr,
                     "skarnveil-headless: stopped after %d passes without a simulation step: "
                     "the script's step commands cannot come due (is the game playing?)\n",
                     HeadlessRun::kStepStallPasses);
        return 1;
    }
    if (run.hitPassLimit()) {
        std::fprintf(stderr,
                     "skarnveil-headless: stopped after %d passes before the script ended\n",
                     maxPasses);
        return 1;
    }
    return run.failures().empty() ? result : 1;
}
