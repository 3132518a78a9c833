#pragma once

#include <string>

// The high-score table kept in "score.tbl". Loading, ranking and name entry come with the score
// work; for now the table is empty.
class Scoreboard {
public:
    Scoreboard() = default;
    Scoreboard(const Scoreboard&) = delete;
    Scoreboard& operator=(const Scoreboard&) = delete;

    bool isEnteringName() const { return false; }
    std::string getEntry(int /*index*/) const { return {}; }
};
