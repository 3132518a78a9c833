/*
 * Turns a text list of named colours into two lookups: name to colour, and colour back to a ramp
 * name and an index in it. load() fills both and the other methods only read them. Shading goes
 * from a colour through placeOf() to its ramp and index, then builds the wanted neighbour's name
 * and looks that up, so the result is either a listed colour or the input itself.
 */
#include "Palette.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

Palette Palette::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot open the palette");
    }
    Palette palette;
    palette.source_ = file.string();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string name, hex;
        if (!(fields >> name) || name[0] == '#') {
            continue;
        }
        if (!(fields >> hex) || hex.size() != 7 || hex[0] != '#') {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": expected \"name #rrggbb\"");
        }
        const unsigned long value = std::stoul(hex.substr(1), nullptr, 16);
        // Alpha is forced to opaque here, which is why contains() and placeOf() set the same bits
        // before they search. A name listed twice keeps its last colour.
        palette.colours_[name] = 0xFF000000u | static_cast<Argb>(value);
    }
    // Places are built after all lines are read, so a colour that was overwritten leaves none
    // behind.
    for (const auto& [name, colour] : palette.colours_) {
        std::size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0) {
            --digits;
        }
        Place place{name, 0};
        // "stone12" splits into ramp "stone" and index 12. A name with no trailing digits, or made
        // of digits alone, stays whole with index 0.
        if (digits < name.size() && digits > 0) {
            place = {name.substr(0, digits), std::stoi(name.substr(digits))};
        }
        palette.places_.emplace(colour, place);
    }
    return palette;
}

Argb Palette::operator[](const std::string& name) const {
    const auto found = colours_.find(name);
    if (found == colours_.end()) {
        throw std::runtime_error(source_ + ": no colour named \"" + name + "\"");
    }
    return found->second;
}

std::vector<Argb> Palette::ramp(const std::string& name) const {
    std::vector<Argb> colours;
    // Stops at the first gap, so name0 must exist, and reads no further than name9.
    for (int i = 0; i < 10; ++i) {
        const auto found = colours_.find(name + std::to_string(i));
        if (found == colours_.end()) {
            break;
        }
        colours.push_back(found->second);
    }
    if (colours.empty()) {
        throw std::runtime_error(source_ + ": no ramp named \"" + name + "\"");
    }
    return colours;
}

bool Palette::contains(Argb c) const {
    return places_.count(c | 0xFF000000u) != 0;
}

const Palette::Place* Palette::placeOf(Argb c) const {
    const auto found = places_.find(c | 0xFF000000u);
    return found == places_.end() ? nullptr : &found->second;
}

Argb Palette::step(Argb c, int steps) const {
    const Place* place = placeOf(c);
    if (place == nullptr) {
        return c;
    }
    int index = place->index + steps;
    Argb result = c;
    // Walk towards the wanted index, stopping at the ramp's ends.
    const int direction = steps < 0 ? -1 : 1;
    // With grey0 to grey3 listed, grey1 stepped by 5 tries 2, 3 and 4, finds no grey4 and returns
    // grey3.
    for (int i = place->index + direction; steps != 0; i += direction) {
        const auto found = colours_.find(place->ramp + std::to_string(i));
        if (found == colours_.end() || i < 0) {
            break;
        }
        result = found->second;
        if (i == index) {
            break;
        }
    }
    return result;
}

Argb Palette::darkest(Argb c) const {
    const Place* place = placeOf(c);
    if (place == nullptr) {
        return c;
    }
    const auto found = colours_.find(place->ramp + "0");
    return found == colours_.end() ? c : found->second;
}

} // namespace content
