#pragma once

#include <string>
#include <vector>

#include "LevelCompiler.h"
#include "LevelSource.h"
#include "Palette.h"
#include "TileSet.h"

namespace content {

// The tiles, decorations, backgrounds and item pictures of one level theme ("forest",
// "facility" or "tower"), drawn with the level's palette (terrain) and the actors' palette
// (item pictures, which share the actors' bright pickup ramps).
TileSet drawTheme(const std::string& theme, const Palette& level, const Palette& actors);

// Whether a tile of drawTheme is a decoration: a prop or plant set among the platforms, drawn
// in the level's palette alone (not terrain, platforms, pickups, backgrounds or backdrops).
bool isDecorationTile(const std::string& name);

// The background layer's placements (in its own 0.375 parallax coordinates), covering every
// height the camera can reach over the level's width.
std::vector<TilePlace> themeBackground(const std::string& theme, const TileSet& tiles,
                                       const LevelSource& source);

// A scene of the forest for the title screen: sky, far hills, trees and ground, 640 x 480.
Canvas forestScene(const Palette& level1);

} // namespace content
