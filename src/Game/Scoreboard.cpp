#include "Game/Scoreboard.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::size_t kNameLength = 3;

// Names are printed on the game-over screen and written back as one word.
bool isName(std::string_view word) {
    return word.size() == kNameLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool parseInt(std::string_view word, int& value) {
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
    }
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    return !word.empty() && error == std::errc() && ptr == end;
}

// The score of an entry: the number that starts at its fifth character.
int entryScore(const std::string& entry) {
    int value = 0;
    if (entry.size() > kNameLength + 1) {
        const char* first = entry.data() + kNameLength + 1;
        std::from_chars(first, entry.data() + entry.size(), value);
    }
    return value;
}

} // namespace

std::vector<std::string> parseScoreTable(std::string_view text, bool* whole) {
    std::vector<std::string> entries;
    bool complete = true;
    bool counted = false;
    int count = -1;
    table_text::forEachLine(text, [&](std::string_view line) {
        std::size_t at = 0;
        const std::string_view first = table_text::nextWord(line, at);
        if (first.empty()) {
            return; // a blank line holds nothing to lose
        }
        const std::string_view second = table_text::nextWord(line, at);
        const bool more = !table_text::nextWord(line, at).empty();
        if (!counted) {
            counted = true;
            if (second.empty() && parseInt(first, count) && count >= 0 &&
                count <= Scoreboard::MAX_ENTRIES) {
                return;
            }
            // No count: the line may still be an entry.
            count = -1;
            complete = false;
        }
        int score = 0;
        if (!isName(first) || more || !parseInt(second, score)) {
            complete = false;
            return;
        }
        if (static_cast<int>(entries.size()) == Scoreboard::MAX_ENTRIES) {
            complete = false;
            return;
        }
        entries.push_back(std::string(first) + " " + std::to_string(score));
    });
    // An empty file has nothing to lose; any other needs its count.
    if (counted && count != static_cast<int>(entries.size())) {
        complete = false;
    }
    if (whole != nullptr) {
        *whole = complete;
    }
    return entries;
}

Scoreboard::Scoreboard() : Scoreboard(FILE_NAME) {}

Scoreboard::Scoreboard(std::string path) : mFile(std::move(path), "high scores") {
    load();
}

void Scoreboard::load() {
    bool parsedWhole = true;
    for (const std::string& entry : parseScoreTable(mFile.load(), &parsedWhole)) {
        mEntries[mCount++] = entry;
    }
    mFile.parsed(parsedWhole, mCount);
}

// Every score that enters the table is named, also the first of an empty table and one below
// every entry of a table with room: a placeholder nobody can replace would be the player's lost.
void Scoreboard::insertScore(int score) {
    int value[MAX_ENTRIES] = {};
    for (int i = 0; i < mCount; ++i) {
        value[i] = entryScore(mEntries[i]);
    }
    // A new score ranks above an equal old one.
    int pos = 0;
    while (pos < mCount && score < value[pos]) {
        ++pos;
    }
    mEnteringName = false;
    if (pos < MAX_ENTRIES) {
        mEnteringName = true;
        mNameLength = 0;
        mNamePos = pos;
        int j = mCount == MAX_ENTRIES ? MAX_ENTRIES - 1 : mCount;
        int k = j - 1;
        for (; j > pos; --j, --k) {
            mEntries[j] = mEntries[k];
        }
        mEntries[pos] = "--- " + std::to_string(score);
        if (mCount < MAX_ENTRIES) {
            ++mCount;
        }
    }
    save();
}

void Scoreboard::enterLetter(char letter) {
    // Only a ranked score has a name to type into.
    if (!mEnteringName || mNameLength >= static_cast<int>(kNameLength)) {
        return;
    }
    mEntries[mNamePos][static_cast<std::size_t>(mNameLength)] = letter;
    ++mNameLength;
    if (mNameLength == static_cast<int>(kNameLength)) {
        save();
        mNameLength = kNameLength + 1;
    }
}

std::string Scoreboard::getEntry(int index) const {
    return index >= 0 && index < mCount ? mEntries[index] : std::string();
}

std::string Scoreboard::tableText() const {
    std::string text = std::to_string(mCount) + "\n";
    for (int i = 0; i < mCount; ++i) {
        text += mEntries[i];
        text += '\n';
    }
    return text;
}

void Scoreboard::save() {
    if (mReadOnly) {
        return;
    }
    mFile.save(tableText());
}
