#pragma once

#include "Time/TimerTask.h"

namespace _AI {

class SpawnPoint;

// Releases enemies from a timed spawn point once every timeDelay ms while the point is near the
// camera; stops repeating once the point has nothing left to spawn.
class SpawnTask : public _TIME::TimerTask {
public:
    // How far beyond the view a point still spawns, horizontally and vertically.
    static constexpr int REACH_X = 320;
    static constexpr int REACH_Y = 240;

    explicit SpawnTask(SpawnPoint* spawnPoint);
    SpawnTask(const SpawnTask& other) = default;

    void run() override;
    SpawnTask* clone() const override { return new SpawnTask(*this); }

    SpawnPoint* spawnPoint; // not owned
};

} // namespace _AI
