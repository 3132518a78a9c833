/*
 * Ends in one of three ways: a text with its exit code (0 for help and version, 2 for a bad
 * command line), a replay watched in a window, or a played game. The last two return their own
 * result as the exit code. Settings are saved before either window opens, so a replay run can
 * store them too.
 */
#include <cstdio>

#include "Run/CommandLine.h"
#include "Run/Settings.h"
#include "Game/GameMain.h"
#include "Platform/Clock.h"
#include "Run/ReplayViewer.h"
#include "Run/WindowPlay.h"

int main(int argc, char** argv) {
    const CommandLine commandLine = parseWithSettings(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(usageText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("%s\n", versionText().c_str());
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "skarnveil: %s\n%s", commandLine.error.c_str(), usageText().c_str());
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    if (commandLine.saveSettings) {
        saveSettings(commandLine);
    }
    if (!commandLine.replayFile.empty()) {
        return watchReplay(commandLine.replayFile, commandLine.window);
    }
    WindowPlay play;
    play.window = commandLine.window;
    play.record = commandLine.record;
    play.ghost = commandLine.ghost;
    // The lambda holds commandLine by reference, so it must not be called after main returns.
    play.configure = [&commandLine](LaunchConfig& config) {
        config.timer = commandLine.timer;
        config.mix = commandLine.mix;
    };
    return playInWindow(play);
}
