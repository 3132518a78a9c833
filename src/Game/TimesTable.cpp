#include "Game/TimesTable.h"

#include <charconv>

namespace {

constexpr const char* kRecordNames[] = {"game", "level1", "level2", "level3"};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view nextWord(std::string_view line, std::size_t& at) {
    while (at < line.size() && isSpace(line[at])) {
        ++at;
    }
    const std::size_t start = at;
    while (at < line.size() && !isSpace(line[at])) {
        ++at;
    }
    return line.substr(start, at - start);
}

// A time is a whole number of steps above 0.
bool parseSteps(std::string_view word, int& steps) {
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, steps);
    return !word.empty() && error == std::errc() && ptr == end && steps > 0;
}

int recordIndex(std::string_view name) {
    for (int i = 0; i <= TimesTable::kLevels; ++i) {
        if (name == kRecordNames[i]) {
            return i;
        }
    }
    return -1;
}

} // namespace

std::array<int, 4> parseTimesTable(std::string_view text, bool* whole) {
    std::array<int, 4> best{};
    bool complete = true;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        std::size_t at = 0;
        const std::string_view name = nextWord(line, at);
        if (name.empty()) {
            continue;
        }
        const std::string_view value = nextWord(line, at);
        const int index = recordIndex(name);
        int steps = 0;
        if (index < 0 || !parseSteps(value, steps) || !nextWord(line, at).empty()) {
            complete = false;
            continue;
        }
        int& kept = best[static_cast<std::size_t>(index)];
        if (kept != 0) {
            complete = false;
        }
        if (kept == 0 || steps < kept) {
            kept = steps;
        }
    }
    if (whole != nullptr) {
        *whole = complete;
    }
    return best;
}

TimesTable::TimesTable() : TimesTable(FILE_NAME) {}

TimesTable::TimesTable(std::string path) : mFile(std::move(path), "best times") {
    bool whole = true;
    mBest = parseTimesTable(mFile.load(), &whole);
    int read = 0;
    for (int steps : mBest) {
        read += steps != 0 ? 1 : 0;
    }
    mFile.parsed(whole, read);
}

int TimesTable::best(int level) const {
    return level >= 0 && level <= kLevels ? mBest[static_cast<std::size_t>(level)] : 0;
}

int TimesTable::record(int level, int steps) {
    if (level < 0 || level > kLevels || steps <= 0) {
        return 0;
    }
    int& kept = mBest[static_cast<std::size_t>(level)];
    const int before = kept;
    if (before == 0 || steps < before) {
        kept = steps;
        mFile.save(tableText());
    }
    return before;
}

std::string TimesTable::tableText() const {
    std::string text;
    for (int i = 0; i <= kLevels; ++i) {
        if (mBest[static_cast<std::size_t>(i)] != 0) {
            text += kRecordNames[i];
            text += ' ';
            text += std::to_string(mBest[static_cast<std::size_t>(i)]);
            text += '\n';
        }
    }
    return text;
}
