#pragma once

#include <vector>

#include "Graphics/AnimationFrame.h"
#include "Physics/BoundingBox.h"

// One of the sixteen definition slots: the animations of an actor kind and, per animation and
// frame, the collision boxes relative to the sprite's position.
struct SpriteDefinition {
    static constexpr int SLOT_COUNT = 16;

    std::vector<std::vector<std::vector<_PHYSICS::BoundingBox>>> boxes;
    std::vector<std::vector<_GRAPHICS::AnimationFrame>> animations;
};
