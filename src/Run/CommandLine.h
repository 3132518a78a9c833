#pragma once

#include <string>

#include "Platform/Window.h"
#include "Sound/SoundMix.h"

// What the player asked for on the command line (after the options kept in settings.txt).
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    Platform::WindowConfig window;
    std::string error; // for Action::Error: what was wrong

    // The level timer, the mix and the settings file (PlayOptions.cpp).
    bool timer = false;
    SoundMix mix{};
    bool saveSettings = false;
    // Recording and watching runs.
    bool record = true;      // --no-record turns it off
    bool ghost = false;      // --ghost
    std::string replayFile;  // --replay FILE: watch it instead of playing
};

CommandLine parseCommandLine(int argc, const char* const* argv);
// The usage text, ending with a newline.
std::string usageText();
// "skarnveil VERSION".
std::string versionText();
