#pragma once
// Platform-internal: SDL scan codes to the game's key codes.

#include <SDL.h>

#include <cstdint>

namespace Platform {

// 0 when the key has no code in the game's table.
std::uint8_t keyCodeFromScancode(SDL_Scancode scancode);

} // namespace Platform
