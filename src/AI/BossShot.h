#pragma once

#include <cstddef>
#include <deque>

#include "Physics/Vector3.h"

namespace _AI {

// Fires one enemy shot (sprite definition 4) from (x, y) along `direction`, shown with the given
// animation, and makes it live at the next sprite change.
void fireEnemyShot(float x, float y, const Vector3& direction, int animation);

// Fight times of recent hits on a boss, oldest first, and the burst they add up to.
class HitRecord {
public:
    static constexpr double WINDOW_MS = 5000.0;
    static constexpr std::size_t BURST = 20;

    // Appends a hit at fight time `now` and forgets those more than WINDOW_MS older.
    void record(double now);
    bool burst() const { return times_.size() >= BURST; }
    void clear() { times_.clear(); }
    std::size_t size() const { return times_.size(); }

private:
    std::deque<double> times_;
};

} // namespace _AI
