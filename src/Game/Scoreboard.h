#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reads the text of a high-score table: the count, then that many entries of a name of three
// printable characters and a decimal score, each given back as "NAME score". Stops at the first
// entry that is not such a pair, and after 10 entries whatever the count says; a count that is not
// a number or is negative gives an empty table.
std::vector<std::string> parseScoreTable(std::string_view text);

// The high-score table kept in "score.tbl": up to ten entries "NAME score", best first. Every new
// score that enters the table gets the placeholder name "---" and takes three typed letters.
class Scoreboard {
public:
    static constexpr int MAX_ENTRIES = 10;
    static constexpr const char* FILE_NAME = "score.tbl";

    // Loads "score.tbl" of the working directory; a missing or unreadable file is an empty table.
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

private:
    void save() const;

    std::string mEntries[MAX_ENTRIES];
    int mCount = 0;
    int mNameLength = 0;
    int mNamePos = 0;
    bool mEnteringName = false;
    std::string mPath;
};
