#pragma once

#include <map>
#include <string>
#include <vector>

#include "Raster.h"

namespace content {

// The named pictures of one level tile sheet. Tile number k (k >= 1) of the level file is the
// k-th picture added, as the .tiles file lists them; number 0 is the game's blank image.
class TileSet {
public:
    // Pictures named "base.0", "base.1", ... are variants of "base".
    void add(const std::string& name, Canvas picture);

    bool has(const std::string& name) const { return index_.count(name) != 0; }
    // Throws std::runtime_error for an unknown name.
    int tn(const std::string& name) const;
    // A variant of base (or base itself) chosen by a seeded hash of the position.
    int variant(const std::string& base, int x, int y, int seed = 0) const;
    int width(int tn) const { return pictures_.at(static_cast<std::size_t>(tn - 1)).width(); }
    int height(int tn) const { return pictures_.at(static_cast<std::size_t>(tn - 1)).height(); }

    const std::vector<Canvas>& pictures() const { return pictures_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::vector<Canvas> pictures_;
    std::map<std::string, int> index_;
    std::map<std::string, std::vector<int>> variants_;
};

} // namespace content
