#pragma once

#include <cstdint>
#include <memory>

#include "Physics/Vector3.h"

namespace Platform {
class Texture;
}

namespace _GRAPHICS {

// The variable that holds a texture. Images point at the variable, so a texture reloaded into
// it is seen by every image naming it.
using TextureVariable = std::unique_ptr<Platform::Texture>;

// One rectangle of a texture. Default-constructed it is the blank image: empty rectangle, no
// texture variable.
struct Image {
    Image() = default;
    Image(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
          const TextureVariable* textureSlot);

    bool operator==(const Image& other) const = default;

    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    const TextureVariable* textureSlot = nullptr;
    Vector3 center;
    std::int32_t height = 0;
    std::int32_t width = 0;
};

} // namespace _GRAPHICS
