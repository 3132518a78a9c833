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
    const std::string& source() const { return source_; }

private:
    std::map<std::string, Argb> colours_;
    std::string source_;
};

} // namespace content
