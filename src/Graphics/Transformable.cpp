#include "Graphics/Transformable.h"

namespace _GRAPHICS {

Transformable::Transformable() : local(Matrix::identity()), scale(Matrix::identity()) {}

void Transformable::getWorldMatrix(Matrix& out, const Vector3& position) const {
    float shift = 0.0f;
    if (mirrored) {
        if (const Vector3* pivot = getPivot()) {
            shift = pivot->x;
        }
    }
    const float x = position.x + shift;
    out = scale * local * Matrix::translation(x, position.y, 0.0f);
}

void Transformable::mirror() {
    mirrored = !mirrored;
    local = local * Matrix::diag(-1.0f, 1.0f, -1.0f, 1.0f);
}

void Transformable::flipVertical() {
    local = local * Matrix::diag(1.0f, -1.0f, -1.0f, 1.0f);
}

void Transformable::setDirection(const Vector3& direction) {
    const Vector3 n = normalize2D(direction);
    const float rows[4][4] = {{n.x, -n.y, 0.0f, 0.0f},
                              {n.y, n.x, 0.0f, 0.0f},
                              {0.0f, 0.0f, 1.0f, 0.0f},
                              {0.0f, 0.0f, 0.0f, 1.0f}};
    local = Matrix::fromRows(rows);
}

} // namespace _GRAPHICS
