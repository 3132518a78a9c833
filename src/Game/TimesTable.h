#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Game/TableFile.h"

// The best times of "times.tbl", in simulation steps (60 a second): one line a record, "level1"
// to "level3" or "game" (the three levels played through in one run) and the steps, e.g.
// "level2 7342". Every valid line is taken (a repeated record keeps the better time); `whole`
// (when given) tells whether nothing was lost: every line that is not blank was a record, once.
// Index 0 is the game's time, 1 to 3 the levels'; 0 where there is none.
std::array<int, 4> parseTimesTable(std::string_view text, bool* whole = nullptr);

class TimesTable {
public:
    static constexpr int kLevels = 3;
    static constexpr int kGame = 0;
    static constexpr const char* FILE_NAME = "times.tbl";

    // Loads "times.tbl" of the working directory; a missing or unreadable file holds no times.
    // A file that cannot be read whole is kept as "times.tbl.bad" before the first save.
    TimesTable();
    explicit TimesTable(std::string path);
    TimesTable(const TimesTable&) = delete;
    TimesTable& operator=(const TimesTable&) = delete;

    // The best of level 1 to 3, or of the game (kGame); 0 when there is none yet.
    int best(int level) const;
    // Takes a time: a new best is kept and the file rewritten at once. Returns the best before.
    int record(int level, int steps);

    // The table as it is written to the file.
    std::string tableText() const;

private:
    std::array<int, 4> mBest{};
    TableFile mFile;
};
