/*
 * Reads a level from a text file into memory, checking its lines as it goes. Lines hold a keyword
 * and its values until "map", then count as map rows until "end". After the last line the rows are
 * padded to one width and spaces become '.', so that the map can be used as a plain grid. at()
 * answers '.' beyond that grid, which lets the level compiler look at neighbours without checking
 * bounds.
 */
#include "LevelSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

// columns() takes its width from the first row, so the direct indexing here relies on the padding
// done at the end of loadLevelSource().
char LevelSource::at(int col, int row) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columns()) {
        return '.';
    }
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

LevelSource loadLevelSource(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot open the level source");
    }
    LevelSource level;
    level.file = file;
    std::string line;
    int number = 0;
    bool inMap = false;
    // The line counter is captured by reference, so a message names the line being read when it
    // fails.
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++number;
        // Files with Windows line endings leave a carriage return here. It would make a map row
        // one cell too wide and keep "end" from matching.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Map rows have to be taken before comments are cut off, because '#' is rock in a map and
        // starts a comment elsewhere.
        if (inMap) {
            if (line == "end") {
                inMap = false;
                continue;
            }
            level.rows.push_back(line);
            continue;
        }
        const auto hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream fields(line);
        std::string keyword;
        // A blank line, or one with nothing but a comment, has no keyword and is skipped.
        if (!(fields >> keyword)) {
            continue;
        }
        if (keyword == "level") {
            if (!(fields >> level.number) || level.number < 1 || level.number > 3) {
                fail("expected \"level 1\", \"level 2\" or \"level 3\"");
            }
        } else if (keyword == "theme") {
            fields >> level.theme;
        } else if (keyword == "palette") {
            fields >> level.palette;
        } else if (keyword == "origin") {
            if (!(fields >> level.originX >> level.originY)) {
                fail("expected \"origin X Y\"");
            }
        } else if (keyword == "exit") {
            std::string value;
            fields >> value;
            level.exitX = value == "boss" ? 0 : std::stoi(value);
        } else if (keyword == "lock") {
            if (!(fields >> level.lockTop)) {
                fail("expected \"lock TOP\"");
            }
        } else if (keyword == "spawn") {
            std::string letter;
            SpawnRule rule;
            if (!(fields >> letter >> rule.spType >> rule.delay >> rule.limit) ||
                letter.size() != 1) {
                fail("expected \"spawn LETTER SPTYPE DELAY LIMIT\"");
            }
            if (rule.spType == 0 && !(rule.delay > 0.0f)) {
                fail("a timed spawn point needs a delay above 0");
            }
            // A second spawn line for the same letter replaces the first. Legend lines behave the
            // same way.
            level.spawns[letter[0]] = rule;
        } else if (keyword == "legend") {
            std::string letter;
            LegendEntry entry;
            if (!(fields >> letter >> entry.layer >> entry.piece) || letter.size() != 1 ||
                (entry.layer != "middle" && entry.layer != "front" && entry.layer != "main")) {
                fail("expected \"legend LETTER middle|front|main PIECE\"");
            }
            level.legend[letter[0]] = entry;
        } else if (keyword == "map") {
            inMap = true;
        } else {
            fail("unknown keyword \"" + keyword + "\"");
        }
    }
    if (level.number == 0 || level.rows.empty()) {
        throw std::runtime_error(file.string() + ": a level needs \"level N\" and a map");
    }
    std::size_t width = 0;
    for (const std::string& row : level.rows) {
        width = std::max(width, row.size());
    }
    for (std::string& row : level.rows) {
        // The rows "###" and "#" become "###" and "#..": short rows are filled up on the right as
        // open space.
        row.resize(width, '.');
        std::replace(row.begin(), row.end(), ' ', '.');
    }
    return level;
}

} // namespace content
