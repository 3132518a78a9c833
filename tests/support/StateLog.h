#pragma once

// The state log's lines as the headless driver writes them: `key=value` words split by spaces.
#include <sstream>
#include <string>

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

} // namespace state_log
