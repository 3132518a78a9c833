#pragma once

#include <istream>
#include <vector>

#include "Game/LevelFileReader.h"

// The enemy manager. The spawn section of a level is read in full; spawn tasks, the spawn window
// and the enemies come with the enemy work, so for now the update does nothing.
class AI {
public:
    AI() = default;
    AI(const AI&) = delete;
    AI& operator=(const AI&) = delete;

    void readSpawnPoints(std::istream& in) { spawnRecords_ = readSpawnRecords(in); }
    const std::vector<SpawnRecord>& spawnRecords() const { return spawnRecords_; }

    void update() {}
    // The boss trigger's spawn; spawning comes with the enemy work.
    void spawnByType(int /*type*/) {}

private:
    std::vector<SpawnRecord> spawnRecords_;
};
