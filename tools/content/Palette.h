#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Raster.h"

namespace content {

// Named colours read from a palette source ("name #rrggbb" a line, "#" starts a comment when it
// stands first). A ramp is the run of colours name0, name1, ... from dark to light.
class Palette {
public:
    Palette() = default;
    // Throws std::runtime_error naming the file and line on a malformed line.
    static Palette load(const std::filesystem::path& file);

    Argb operator[](const std::string& name) const;
    std::vector<Argb> ramp(const std::string& name) const;
    std::size_t size() const { return colours_.size(); }

    // Whether the colour is one of the palette's own (alpha ignored).
    bool contains(Argb c) const;
    // The colour `steps` places along its own ramp (negative = darker), clamped to the ramp's
    // ends; a colour of no ramp comes back as it is. Shading by ramp steps keeps every pixel a
    // palette colour, where mixing towards one colour would make new ones.
    Argb step(Argb c, int steps) const;
    // The darkest colour of the colour's own ramp: its outline.
    Argb darkest(Argb c) const;
    const std::string& source() const { return source_; }

private:
    struct Place {
        std::string ramp;
        int index = 0;
    };
    const Place* placeOf(Argb c) const;

    std::map<std::string, Argb> colours_;
    std::map<Argb, Place> places_; // the first name (in name order) of each colour
    std::string source_;
};

} // namespace content
