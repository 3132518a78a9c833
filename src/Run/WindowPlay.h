#pragma once

#include <functional>
#include <string>

#include "Platform/Window.h"

struct LaunchConfig;

// A game in the real window, as the player starts it: recorded to "runs/" of the working
// directory (the user's folder) unless asked not to, with the best run's ghost when asked for.
struct WindowPlay {
    Platform::WindowConfig window;
    bool record = true;
    bool ghost = false;
    // Whatever else the command line sets on the run (told the config just before it starts).
    std::function<void(LaunchConfig&)> configure;
};

int playInWindow(const WindowPlay& play);
