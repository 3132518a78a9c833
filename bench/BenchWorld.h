#pragma once

// Pieces the simulation benchmarks share: sprite definitions made in code and a level's worth
// of geometry.
#include <vector>

#include "Content/SpriteDefinition.h"
#include "Physics/BoundingBox.h"
#include "Physics/Physics.h"

namespace benchworld {

// `animations` animations of two 100 ms frames of w x h, every frame carrying `boxes`.
inline void define(SpriteDefinition& d, int animations, int w, int h,
                   const std::vector<_PHYSICS::BoundingBox>& boxes) {
    d.animations.assign(static_cast<std::size_t>(animations),
                        {{100.0f, _GRAPHICS::Image(0, 0, w, h, nullptr)},
                         {100.0f, _GRAPHICS::Image(0, 0, w, h, nullptr)}});
    d.boxes.assign(static_cast<std::size_t>(animations), {boxes, boxes});
}

// Floor strips at `floorY`, walls and platforms 100 px above them over 10000 px, the closing
// box, and the collision window at the start.
inline void addLevelGeometry(Physics& physics, int floorY) {
    using _PHYSICS::BoundingBox;
    for (int x = 0; x < 10000; x += 200) {
        if (x % 600 == 0) {
            physics.addBox(BoundingBox(1u, x, floorY, 600, 20));
        }
        physics.addBox(BoundingBox(x % 400 == 0 ? 0u : 2u, x + 100, floorY - 100, 60, 12));
    }
    physics.addBox(BoundingBox(0u, 100000, 0, 10, 10));
    physics.resetWindow(640);
}

} // namespace benchworld
