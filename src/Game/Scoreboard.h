#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Game/TableFile.h"

// Reads the text of a high-score table: the count on the first line, then one entry a line, a
// name of three printable characters and a decimal score, each given back as "NAME score".
// Every valid entry line is taken, at most 10; lines that are not entries are skipped. `whole`
// (when given) tells whether nothing was lost: a count of 0 to 10 that matches the entries,
// and no line skipped (blank lines aside).
std::vector<std::string> parseScoreTable(std::string_view text, bool* whole = nullptr);

// The high-score table kept in "score.tbl": up to ten entries "NAME score", best first. Every new
// score that enters the table gets the placeholder name "---" and takes three typed letters.
class Scoreboard {
public:
    static constexpr int MAX_ENTRIES = 10;
    static constexpr const char* FILE_NAME = "score.tbl";
    static constexpr const char* BAD_SUFFIX = TableFile::BAD_SUFFIX;

    // Loads "score.tbl" of the working directory; a missing or unreadable file is an empty table.
    // A table that cannot be read whole is never overwritten with less: the first save keeps
    // the file as "score.tbl.bad" (never over an earlier one) before writing the new table.
    Scoreboard();
    // The same with the table kept at path.
    explicit Scoreboard(std::string path);
    Scoreboard(const Scoreboard&) = delete;
    Scoreboard& operator=(const Scoreboard&) = delete;

    // Ranks a final score and rewrites the file at once.
    void insertScore(int score);
    // Types the next letter of the new entry's name; after the third the file is rewritten.
    void enterLetter(char letter);
    bool isEnteringName() const { return mEnteringName; }
    // A ranked score whose name is not yet complete.
    bool needsName() const { return mEnteringName && mNameLength < 3; }
    // The entry being named and the letters typed into it so far.
    int namePosition() const { return mNamePos; }
    int nameLength() const { return mNameLength; }
    // Entry index (0 to 9), empty beyond the table.
    std::string getEntry(int index) const;
    int count() const { return mCount; }

    // The table as it is written to the file.
    std::string tableText() const;

    // A replay shows the table and names typed into it, but never writes the file.
    void setReadOnly(bool readOnly) { mReadOnly = readOnly; }

private:
    void save();
    void load();

    std::string mEntries[MAX_ENTRIES];
    int mCount = 0;
    int mNameLength = 0;
    int mNamePos = 0;
    bool mEnteringName = false;
    TableFile mFile;
    bool mReadOnly = false;
};
