#pragma once

#include <vector>

namespace _AI {
class SpawnPoint;
}

// The level's spawn points (in file order, which levels keep in ascending x) and the range of
// them that follows the camera. Neither end of the range ever reaches the end of the list, so
// the last point never lies inside it.
class SpawnWindow {
public:
    using Points = std::vector<_AI::SpawnPoint*>;

    SpawnWindow() : first(points.begin()), last(points.begin()) {}
    SpawnWindow(const SpawnWindow&) = delete;
    SpawnWindow& operator=(const SpawnWindow&) = delete;

    // Moves the range after the camera's left edge moved to cx.
    void scroll(int cx);
    // Range at the start, camera at 0, the given margin, then a forward pass.
    void reset(int m);

    Points points; // not owned here: the AI owns the points
    Points::iterator first;
    Points::iterator last;
    int cameraX = 0;
    int margin = 50;

private:
    void pass(int d);
};
