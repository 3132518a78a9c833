#pragma once

#include <string>

#include "Platform/Window.h"

// A game in the real window, as the player starts it: recorded to "runs/" of the working
// directory (the user's folder) unless asked not to, with the best run's ghost when asked for.
struct WindowPlay {
    Platform::WindowConfig window;
    bool record = true;
    bool ghost = false;
};

int playInWindow(const WindowPlay& play);
