#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace content {

// A decoration letter of a level's legend: the piece it draws and the layer it goes on.
struct LegendEntry {
    std::string layer; // "middle", "front" or "main"
    std::string piece;
};

// Defaults for the enemies of one spawn marker letter.
struct SpawnRule {
    int spType = 0;
    float delay = 0.0f;
    int limit = 0;
};

// One level as written under content/levels (format in content/README.md).
struct LevelSource {
    std::filesystem::path file;
    int number = 0;
    std::string theme;
    std::string palette;
    int originX = 0;
    int originY = 0;
    int exitX = 0;   // 0: the level ends with its boss
    int lockTop = 0; // camera top while the boss lives
    std::map<char, SpawnRule> spawns;
    std::map<char, LegendEntry> legend;
    std::vector<std::string> rows; // all of the same width after loading

    int columns() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int rowCount() const { return static_cast<int>(rows.size()); }
    char at(int col, int row) const;
};

constexpr int CELL = 32;

// Throws std::runtime_error naming the file and line of a malformed line.
LevelSource loadLevelSource(const std::filesystem::path& file);

} // namespace content
