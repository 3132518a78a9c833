#pragma once

#include <string>

// The high-score table kept in "score.tbl". Loading, ranking and name entry come with the score
// work; for now the table is empty and scores are not kept.
class Scoreboard {
public:
    Scoreboard() = default;
    Scoreboard(const Scoreboard&) = delete;
    Scoreboard& operator=(const Scoreboard&) = delete;

    void insertScore(int /*score*/) {}
    void enterLetter(char /*letter*/) {}
    bool isEnteringName() const { return false; }
    std::string getEntry(int /*index*/) const { return {}; }
};
