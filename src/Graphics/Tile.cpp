/*
 * Gives a tile its position, picture and pivot. The constructors put it at z = 0, and copies share
 * the image pointer, so the image must outlive each tile that refers to it.
 */
#include "Graphics/Tile.h"

namespace _GRAPHICS {

namespace {
const Vector3 kNoPivot(0.0f, 0.0f, 0.0f);
}

Tile::Tile(int x, int y, const Image* image)
    : Tile(static_cast<float>(x), static_cast<float>(y), image) {}

Tile::Tile(float x, float y, const Image* image) : position(x, y, 0.0f), image(image) {}

Tile::Tile(const Tile& other)
    : Transformable(), visible(other.visible), position(other.position), image(other.image) {}

Tile& Tile::operator=(const Tile& other) {
    visible = other.visible;
    position = other.position;
    image = other.image;
    return *this;
}

const Vector3* Tile::getPivot() const {
    return image != nullptr ? &image->center : &kNoPivot;
}

void Tile::setPosition(float x, float y) {
    position.x = x;
    position.y = y;
}

// Floats are compared exactly; z, visibility and the transform play no part.
bool Tile::operator==(const Tile& other) const {
    return position.x == other.position.x && position.y == other.position.y && image == other.image;
}

} // namespace _GRAPHICS
