#pragma once

#include <string>

namespace Platform {
class Renderer;
}

// Saves the frame as "screenshot-YYYYMMDD-HHMMSS.png" (with "-2", "-3"... when that name is
// taken) in the current folder, the game folder, and says its name on standard output. Returns
// the name, or an empty string (with a message on standard error) when it could not be saved.
std::string saveScreenshot(Platform::Renderer* device);
