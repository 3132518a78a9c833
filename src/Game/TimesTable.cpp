/*
 * Keeps the best times in memory and writes them to a text file: the constructor loads and parses
 * the file, then tells TableFile whether all of it was understood, and a new best sends the whole
 * table back through TableFile. That answer has to come before the first save, because it decides
 * whether the old file is set aside first.
 */
#include "Game/TimesTable.h"

#include <charconv>

namespace {

constexpr const char* kRecordNames[] = {"game", "level1", "level2", "level3"};

// A time is a whole number of steps above 0.
bool parseSteps(std::string_view word, int& steps) {
    // from_chars skips no blanks, takes no plus sign and reports overflow: "73x" stops short of
    // the end and "+73" fails, so both are refused.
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
    table_text::forEachLine(text, [&](std::string_view line) {
        std::size_t at = 0;
        const std::string_view name = table_text::nextWord(line, at);
        if (name.empty()) {
            return;
        }
        const std::string_view value = table_text::nextWord(line, at);
        const int index = recordIndex(name);
        int steps = 0;
        if (index < 0 || !parseSteps(value, steps) || !table_text::nextWord(line, at).empty()) {
            complete = false;
            return;
        }
        int& kept = best[static_cast<std::size_t>(index)];
        // After "level2 7342" and then "level2 7000" the table keeps 7000, but the text no longer
        // counts as whole, since one of the two lines is dropped.
        if (kept != 0) {
            complete = false;
        }
        if (kept == 0 || steps < kept) {
            kept = steps;
        }
    });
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
    // Counts filled records, not lines: a repeated record counts once.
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
    // 0 stands for no time yet, so the first valid time is taken; a tie writes nothing.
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
