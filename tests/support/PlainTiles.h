#pragma once

#include "LevelCompiler.h"
#include "TileSet.h"

namespace testsupport {

// Blank pieces under every name the level compiler asks for: maps compile without the art.
inline content::TileSet plainTiles() {
    content::TileSet set;
    for (const char* name : {"top", "topleft", "topright", "left", "right", "bottom", "bottomleft",
                             "bottomright", "fill", "plat", "platleft", "platright"}) {
        set.add(name, content::Canvas(32, 32));
    }
    set.add("fill64", content::Canvas(64, 64));
    set.add("deep", content::Canvas(128, 128));
    for (const content::ItemKind& kind : content::itemKinds()) {
        set.add(kind.tile, content::Canvas(24, 20));
    }
    return set;
}

} // namespace testsupport
