#pragma once

#include "Palette.h"
#include "Raster.h"
#include "SpriteSpec.h"

namespace content {

// Draws frame `frame` of animation `anim` of a sprite description. Actors face right (the game
// mirrors them to face left), except the Mech and the Dread, which never turn and face left.
// Throws std::runtime_error for a sprite or animation the tool cannot draw.
Canvas drawActorFrame(const SpriteSpec& sprite, std::size_t anim, int frame, const Palette& actors);

} // namespace content
