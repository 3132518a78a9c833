#pragma once

#include <string>

#include "Game/GameMain.h"
#include "Graphics/Ghost.h"
#include "Run/LevelClock.h"
#include "Run/RunArchive.h"

// Keeps the ghost on the best run of the level being played: at each level's start it reads
// that run's path from its recording, and at every pass it gives the ghost the level's time.
class GhostFollower : public LoopObserver {
public:
    explicit GhostFollower(const RunArchive& archive) : archive_(archive) {}

    void beforePass(int pass, Platform::Window& window) override;
    void afterPass(int pass, bool stepped, Game& game) override;

    const Ghost& ghost() const { return ghost_; }

private:
    const RunArchive& archive_;
    Ghost ghost_;
    LevelClock timer_;
    Platform::Window* window_ = nullptr;
};

// The path of the level in the recording at path: the points of the game in it that finished
// that level in the time nearest finishedMs (a run may hold several games). Empty when none did.
std::vector<Ghost::Point> readGhostPath(const std::string& path, int level, double finishedMs);
