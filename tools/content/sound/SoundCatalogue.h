#pragma once

// The sound catalogue as the game loads it (ids 0 to 36) and how each file is made.

#include "sound/Synth.h"
#include "sound/Wav.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content::sound {

enum class SoundKind { Effect, Impact, Loop, Music };

struct CatalogueEntry {
    int id;
    std::string path; // relative to the game folder
};

// All 37 entries in id order, from the game's table; ids 19 and 32 name the same files as 14
// and 15.
const std::vector<CatalogueEntry>& soundCatalogue();

struct PackFile {
    std::string path;
    SoundKind kind;
    PcmFormat format;
    std::string title;                   // LIST/INFO name, music only
    float peak;                          // loudness in the mix (effects) or master ceiling (music)
    std::function<Sound(int rate)> make; // synthesises at the format's rate
};

// Each distinct file once, in catalogue order.
const std::vector<PackFile>& packFiles();

// The finished bytes of one file.
std::vector<std::uint8_t> buildPackFile(const PackFile& file);

} // namespace content::sound
