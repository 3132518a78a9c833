/*
 * Fills an Image from its edges; width, height and center are worked out once here, so later edge
 * changes do not reach them.
 */
#include "Graphics/Image.h"

namespace _GRAPHICS {

Image::Image(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
             const TextureVariable* textureSlot)
    : left(left), top(top), right(right), bottom(bottom), textureSlot(textureSlot),
      center(static_cast<float>(right - left) / 2.0f, static_cast<float>(bottom - top) / 2.0f,
             0.0f),
      height(bottom - top), width(right - left) {}

} // namespace _GRAPHICS
