#pragma once

#include "Graphics/Image.h"
#include "Graphics/Transformable.h"
#include "Physics/Vector3.h"

namespace _GRAPHICS {

// An image placed at a world position. The image is not owned.
class Tile : public Transformable {
public:
    Tile(int x, int y, const Image* image);
    Tile(float x, float y, const Image* image);
    // The copy gets a fresh transform (identity, not mirrored).
    Tile(const Tile& other);
    // Copies visibility, position and image; the transform stays.
    Tile& operator=(const Tile& other);
    ~Tile() override = default;

    // The image's centre; a tile without an image answers the origin.
    const Vector3* getPivot() const override;

    float getX() const { return position.x; }
    float getY() const { return position.y; }
    int getIntX() const { return static_cast<int>(position.x); }
    int getIntY() const { return static_cast<int>(position.y); }
    const Image* getImage() const { return image; }
    bool isVisible() const { return visible; }
    void setPosition(float x, float y);

    // Same position and same image.
    bool operator==(const Tile& other) const;

    bool visible = true;
    Vector3 position;
    const Image* image = nullptr;
};

} // namespace _GRAPHICS
