#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// A PNG read back as 32-bit ARGB with straight alpha, row by row.
struct PngPixels {
    int width = 0;
    int height = 0;
    bool hasAlpha = false; // the file itself carries an alpha channel or transparency
    std::vector<std::uint32_t> argb;
};

// False when the file is missing or is not a readable PNG; `out` is then empty.
bool loadPng(const std::string& path, PngPixels& out);

} // namespace Platform
