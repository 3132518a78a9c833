#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// The recordings of the games played, in the folder "runs" of the user's folder: one file per
// start of the game, "YYYYMMDD-HHMMSS.run" (the local time it began; "-2", "-3"... when two start
// in the same second). The newest 20 are kept, and the best run of each level: the index
// "runs/best.txt" names, per level, the quickest finish (the level's game time) and its file,
//
//   # level milliseconds file
//   1 73250.125 20270103-121500.run
//
// written as a new file renamed over the old, so that a killed game never leaves half of it.
class RunArchive {
public:
    static constexpr int kKeptRuns = 20;
    static constexpr const char* kIndexName = "best.txt";

    explicit RunArchive(std::string folder = "runs");

    // A new recording's file name (the folder made if need be); empty when the folder cannot be
    // made.
    std::string newRunPath(std::time_t start) const;
    // Removes every recording but the newest kKeptRuns and those the index names.
    void prune() const;

    struct Best {
        int level = 0;
        double ms = 0.0;
        std::string file; // within the folder
    };
    std::vector<Best> bests() const;
    // The recording that holds the best run of the level, when it is still there.
    std::optional<std::string> bestRunPath(int level) const;
    // The run in file (a path within the folder) finished the level in ms: it becomes the
    // level's best when none is quicker. True when it did.
    bool offer(int level, double ms, const std::string& file) const;

    const std::string& folder() const { return folder_; }
    // Whether a file name is one of the recordings' (and so the pruning's to remove).
    static bool isRunName(const std::string& name);

private:
    std::string folder_;
};
