#pragma once

#include <optional>

struct SDL_Window;

namespace Platform {

// Whether the OpenGL that would draw into the window rasterises on the processor, told by the GL
// library without making a context: for such a one, making the context alone costs about a third
// of a second (loading it and compiling its shaders). True without any graphics device; else the
// GLX query of renderers where the driver answers it; nothing when it cannot be told this way:
// the caller then asks a context made anyway.
std::optional<bool> glIsSoftwareWithoutContext(SDL_Window* window);

} // namespace Platform
