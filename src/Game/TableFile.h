#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A small table the game keeps in a file of its own (the high scores, the best times): read
// whole at start, rewritten whole. The old file is replaced only by a complete new one, and a
// file that could not be read whole is kept once as path + ".bad" before it is first replaced,
// so that what could not be read is never lost.
class TableFile {
public:
    static constexpr const char* BAD_SUFFIX = ".bad";

    // `what` names the table in messages ("high scores").
    TableFile(std::string path, std::string what);

    // The file's text: empty for a missing or unreadable file, only the whole lines of the first
    // part of a stray huge one. Said on standard error when it cannot be read whole.
    std::string load();
    // The reader of the text tells whether it took all of it; `read` counts what it took.
    void parsed(bool whole, int read);

    // Replaces the file by text; false, said on standard error, when the old one stays.
    bool save(const std::string& text);

    const std::string& path() const { return mPath; }

private:
    std::string mPath;
    std::string mWhat;
    // What the file held is all in the table; else it is kept aside before the first write.
    bool mReadWhole = true;
    bool mSpecialFile = false; // a FIFO, device or folder in place of the table
    bool mOpened = false;
};

// Reading a table's text, as a text stream would: the lines, and the words of a line.
namespace table_text {

// The next word of the line from `at` (which moves past it); empty past the last.
std::string_view nextWord(std::string_view line, std::size_t& at);

// Calls `onLine` with every line of the text, without its end of line.
template <class OnLine>
void forEachLine(std::string_view text, OnLine onLine) {
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        onLine(text.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
    }
}

} // namespace table_text
