#pragma once

// The state log's lines as the headless driver writes them: `key=value` words split by spaces,
// read back as one map of fields a line, with the field readers the tests share.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace state_log {

// Calls `field(key, value)` for each `key=value` word of one line, in order; other words are
// skipped.
template <typename Field> void forEachField(const std::string& line, Field field) {
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        if (const auto eq = word.find('='); eq != std::string::npos) {
            field(word.substr(0, eq), word.substr(eq + 1));
        }
    }
}

// The fields of one line by key. A repeated key (the enemies' `e`) holds all its values in
// order, split by spaces, so that two lines compare equal only when every enemy does.
using Line = std::map<std::string, std::string>;

inline Line parseLine(const std::string& text) {
    Line line;
    forEachField(text, [&](std::string key, std::string value) {
        const auto [at, added] = line.emplace(std::move(key), value);
        if (!added) {
            at->second += ' ' + value;
        }
    });
    return line;
}

// Every line of the file; none when it cannot be read.
inline std::vector<Line> readLog(const std::filesystem::path& file) {
    std::vector<Line> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        lines.push_back(parseLine(text));
    }
    return lines;
}

// A field as a number; -1e9 when the line has no such field, which no field ever holds.
inline double num(const Line& line, const std::string& key) {
    const auto it = line.find(key);
    return it == line.end() ? -1e9 : std::stod(it->second);
}

// A field holding whole numbers split by commas (the sounds playing); "-" or no field: none.
inline std::vector<int> numbers(const Line& line, const std::string& key) {
    std::vector<int> out;
    const auto it = line.find(key);
    if (it == line.end() || it->second == "-") {
        return out;
    }
    std::istringstream items(it->second);
    for (std::string item; std::getline(items, item, ',');) {
        out.push_back(std::stoi(item));
    }
    return out;
}

} // namespace state_log
