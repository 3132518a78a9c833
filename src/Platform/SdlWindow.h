#pragma once
// Platform-internal: the SDL side of a Window, for the other platform pieces (the renderer).

#include <SDL.h>

#include "Platform/Window.h"

namespace Platform {

struct Window::Native {
    SDL_Window* window = nullptr;
};

inline SDL_Window* sdlWindowOf(Window& window) {
    return window.native().window;
}

} // namespace Platform
