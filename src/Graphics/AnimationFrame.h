#pragma once

#include "Graphics/Image.h"

namespace _GRAPHICS {

// One frame of an animation: how long it stays up, in milliseconds, and what it shows.
struct AnimationFrame {
    float delay = 0.0f;
    Image image;
};

} // namespace _GRAPHICS
