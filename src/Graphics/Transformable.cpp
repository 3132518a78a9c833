/*
 * Builds a drawable's world matrix from its scale, its local transform and a position, shifted
 * sideways by the pivot while mirrored. mirror, flipVertical and setDirection just change local;
 * cachedWorldMatrix notices by comparing its inputs with those of the kept matrix, so nothing has
 * to invalidate the cache.
 */
#include "Graphics/Transformable.h"

#include <cstring>

namespace _GRAPHICS {

Transformable::Transformable() : local(Matrix::identity()), scale(Matrix::identity()) {}

float Transformable::mirrorShift() const {
    if (mirrored) {
        if (const Vector3* pivot = getPivot()) {
            return pivot->x;
        }
    }
    return 0.0f;
}

void Transformable::getWorldMatrix(Matrix& out, const Vector3& position) const {
    const float x = position.x + mirrorShift();
    out = scale * local * Matrix::translation(x, position.y, 0.0f);
}

namespace {
// Bit for bit: a cached matrix is given back only for exactly the inputs it was made from.
template <typename T> bool same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

// The reference points into this object's cache, so a later call with other inputs overwrites the
// matrix it refers to.
const Matrix& Transformable::cachedWorldMatrix(const Vector3& position) const {
    const float shift = mirrorShift();
    if (!(cache_.valid && same(cache_.position, position) && same(cache_.shift, shift) &&
          same(cache_.local, local) && same(cache_.scale, scale))) {
        cache_.position = position;
        cache_.shift = shift;
        cache_.local = local;
        cache_.scale = scale;
        cache_.world = scale * local * Matrix::translation(position.x + shift, position.y, 0.0f);
        cache_.valid = true;
    }
    return cache_.world;
}

void Transformable::mirror() {
    mirrored = !mirrored;
    // Negating z along with x makes this a half-turn about the y axis; a second call cancels the
    // first.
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
