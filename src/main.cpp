#include <cstdio>

#include "Run/CommandLine.h"
#include "Run/Settings.h"
#include "Game/GameMain.h"
#include "Platform/Clock.h"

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
    Platform::SystemClock clock;
    LaunchConfig config{clock, commandLine.window, nullptr};
    config.timer = commandLine.timer;
    config.mix = commandLine.mix;
    return runGame(config);
}
