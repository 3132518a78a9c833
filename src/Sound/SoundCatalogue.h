#pragma once

namespace _SOUND {

struct CatalogueEntry {
    const char* path; // relative to the game folder, spelled as the files are named
    int volume;       // hundredths of a decibel
};

inline constexpr int SOUND_COUNT = 37;

// Every sound of the game, indexed by sound id; loaded in id order.
extern const CatalogueEntry CATALOGUE[SOUND_COUNT];

} // namespace _SOUND
