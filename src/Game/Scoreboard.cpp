#include "Game/Scoreboard.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "Platform/File.h"

namespace {

constexpr std::size_t kNameLength = 3;
constexpr std::size_t kMaxTableBytes = 64 * 1024;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The next whitespace-separated word, as a text stream would read it.
std::string_view nextWord(std::string_view text, std::size_t& at) {
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    const std::size_t start = at;
    while (at < text.size() && !isSpace(text[at])) {
        ++at;
    }
    return text.substr(start, at - start);
}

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
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        std::size_t at = 0;
        const std::string_view first = nextWord(line, at);
        if (first.empty()) {
            continue; // a blank line holds nothing to lose
        }
        const std::string_view second = nextWord(line, at);
        const bool more = !nextWord(line, at).empty();
        if (!counted) {
            counted = true;
            if (second.empty() && parseInt(first, count) && count >= 0 &&
                count <= Scoreboard::MAX_ENTRIES) {
                continue;
            }
            // No count: the line may still be an entry.
            count = -1;
            complete = false;
        }
        int score = 0;
        if (!isName(first) || more || !parseInt(second, score)) {
            complete = false;
            continue;
        }
        if (static_cast<int>(entries.size()) == Scoreboard::MAX_ENTRIES) {
            complete = false;
            continue;
        }
        entries.push_back(std::string(first) + " " + std::to_string(score));
    }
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

Scoreboard::Scoreboard(std::string path) : mPath(std::move(path)) {
    load();
}

void Scoreboard::load() {
    Platform::File in = Platform::File::openExistingShared(mPath);
    if (!in.isOpen()) {
        if (in.openError() == ENOENT) {
            return; // no table yet: nothing to lose
        }
        mReadWhole = false;
        mSpecialFile = in.openError() == Platform::kNotRegularFile;
        std::fprintf(stderr, "Skarnveil: the high scores in \"%s\" cannot be read (%s)%s\n",
                     mPath.c_str(), Platform::openErrorText(in.openError()).c_str(),
                     mSpecialFile ? "; it is not replaced"
                                  : "; it is kept aside before a new table is written");
        return;
    }
    // A table of ten entries is a few hundred bytes; a stray huge file is not read whole.
    std::string text(kMaxTableBytes + 1, '\0');
    std::size_t got = 0;
    std::int32_t result = Platform::kFileOk;
    while (got < text.size()) {
        std::uint32_t received = 0;
        result =
            in.read(text.data() + got, static_cast<std::uint32_t>(text.size() - got), &received);
        if (result != Platform::kFileOk) {
            break;
        }
        got += received;
    }
    text.resize(got);
    bool whole = result == Platform::kFileEndOfFile || result == Platform::kFileOk;
    if (got > kMaxTableBytes) {
        // Only whole lines of the first part are read.
        text.resize(text.rfind('\n', kMaxTableBytes) == std::string::npos
                        ? 0
                        : text.rfind('\n', kMaxTableBytes) + 1);
        whole = false;
    }
    bool parsedWhole = true;
    for (const std::string& entry : parseScoreTable(text, &parsedWhole)) {
        mEntries[mCount++] = entry;
    }
    mReadWhole = whole && parsedWhole;
    if (!mReadWhole) {
        std::fprintf(stderr,
                     "Skarnveil: the high scores in \"%s\" cannot all be read (%d entries read); "
                     "the file is kept aside as \"%s%s\" before a new table is written\n",
                     mPath.c_str(), mCount, mPath.c_str(), BAD_SUFFIX);
    }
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

// The old table is replaced only by a complete new one: a failed write keeps it. A table that
// was not read whole is first kept aside, so that what could not be read is not lost.
void Scoreboard::save() {
    if (mReadOnly) {
        return;
    }
    const std::string aside = mPath + BAD_SUFFIX;
    if (!mReadWhole && Platform::isSymbolicLink(mPath)) {
        // Written through only when it led to a table: whatever else it leads to is not ours.
        std::fprintf(stderr,
                     "Skarnveil: the high scores could not be written to \"%s\": it is a link to "
                     "a file that is not a high-score table; it is left as it is\n",
                     mPath.c_str());
        return;
    }
    std::string problem;
    if (!Platform::canReplaceFile(mPath, &problem)) {
        std::fprintf(stderr,
                     "Skarnveil: the high scores could not be written to \"%s\" (%s); the file "
                     "keeps the previous table\n",
                     mPath.c_str(), problem.c_str());
        return;
    }
    if (!mReadWhole && !mSpecialFile) {
        const int error = Platform::keepFileAside(mPath, aside);
        if (error == 0) {
            std::fprintf(stderr, "Skarnveil: the old high scores are kept as \"%s\"\n",
                         aside.c_str());
            mReadWhole = true;
        } else if (error == ENOENT) {
            mReadWhole = true; // the file is gone: nothing left to keep
        } else {
            std::fprintf(stderr,
                         "Skarnveil: the high scores could not be written to \"%s\": it could "
                         "not be read whole and cannot be kept as \"%s\" (%s); it is left as it "
                         "is\n",
                         mPath.c_str(), aside.c_str(),
                         error == EEXIST ? "an earlier one is there" : std::strerror(error));
            return;
        }
    }
    if (!Platform::replaceFile(mPath, tableText(), &problem)) {
        std::fprintf(stderr,
                     "Skarnveil: the high scores could not be written to \"%s\" (%s); the file "
                     "keeps the previous table\n",
                     mPath.c_str(), problem.c_str());
    }
}
