#pragma once

#include "Graphics/Matrix.h"
#include "Physics/Vector3.h"

namespace _GRAPHICS {

// A local 2D transform (mirroring, orientation) that, with a position, gives the world matrix
// the drawing layer uses.
class Transformable {
public:
    Transformable();
    Transformable(const Transformable& other) = default;
    Transformable& operator=(const Transformable& other) = default;
    virtual ~Transformable() = default;

    // The pivot in image pixels: the shift applied when mirrored and the default draw centre.
    virtual const Vector3* getPivot() const = 0;
    virtual const Vector3* getDrawCenter() const { return getPivot(); }

    // out = scale * local * translation(position.x + s, position.y, 0), s being the pivot's x
    // while mirrored and 0 otherwise.
    void getWorldMatrix(Matrix& out, const Vector3& position) const;
    // The same matrix, kept from the last call for as long as the position, the transform and
    // the mirroring shift stay what they were: the physics places each box of a sprite through
    // it many times a step, and a sprite moves only between passes or when a contact pushes it.
    const Matrix& cachedWorldMatrix(const Vector3& position) const;
    void mirror();
    void flipVertical();
    // Turns the object to point along the direction; replaces any mirroring in the matrix.
    void setDirection(const Vector3& direction);

    bool isMirrored() const { return mirrored; }

    Matrix local;
    Matrix scale;
    bool mirrored = false;

private:
    float mirrorShift() const;

    struct WorldCache {
        bool valid = false;
        Vector3 position;
        float shift = 0.0f;
        Matrix local;
        Matrix scale;
        Matrix world;
    };
    mutable WorldCache cache_;
};

} // namespace _GRAPHICS
