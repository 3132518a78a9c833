#include "Palette.h"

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
        palette.colours_[name] = 0xFF000000u | static_cast<Argb>(value);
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

} // namespace content
