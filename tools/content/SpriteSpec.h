#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct BoxSpec {
    unsigned type = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int firstFrame = 0;
    int lastFrame = 1 << 30;
};

struct AnimSpec {
    std::string name;
    std::vector<float> delays; // one per frame
    int width = 0;
    int height = 0;
    bool dying = false;
    std::vector<BoxSpec> boxes;
};

struct SpriteSpec {
    int slot = -1;
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<AnimSpec> anims;
};

// Reads content/sprites.txt (format in its header). Throws std::runtime_error with the file and
// line of a malformed line.
std::vector<SpriteSpec> loadSpriteSpecs(const std::filesystem::path& file);

} // namespace content
