/*
 * Plays back a recorded path: setTime stores the time and takes the facing from how far position()
 * moved since the last call, so it has to run before visible() and position() are asked about that
 * moment.
 */
#include "Graphics/Ghost.h"

#include <algorithm>

void Ghost::setPath(std::vector<Point> path) {
    path_ = std::move(path);
    facesLeft_ = false;
    // lastX_ still holds a place on the old path, so the next setTime must not compare with it.
    placed_ = false;
    std::stable_sort(path_.begin(), path_.end(),
                     [](const Point& a, const Point& b) { return a.levelMs < b.levelMs; });
}

void Ghost::setTime(double levelMs) {
    now_ = levelMs;
    const float x = position().x;
    // Standing still (or jumping straight up) it keeps looking the way it went.
    if (placed_ && x < lastX_ - 0.01f) {
        facesLeft_ = true;
    } else if (placed_ && x > lastX_ + 0.01f) {
        facesLeft_ = false;
    }
    lastX_ = x;
    placed_ = !path_.empty();
}

bool Ghost::visible() const {
    return !path_.empty() && now_ >= path_.front().levelMs && now_ <= path_.back().levelMs;
}

Vector3 Ghost::position() const {
    if (path_.empty()) {
        return Vector3();
    }
    const auto after = std::lower_bound(path_.begin(), path_.end(), now_,
                                        [](const Point& p, double t) { return p.levelMs < t; });
    // Outside the path the nearest end is used; beyond this test a lies before now_ and b at or
    // after it.
    if (after == path_.begin() || after == path_.end()) {
        const Point& p = after == path_.end() ? path_.back() : path_.front();
        return Vector3(p.x, p.y, 0.0f);
    }
    const Point& a = *(after - 1);
    const Point& b = *after;
    const double span = b.levelMs - a.levelMs;
    // With points at 100 and 200 ms and x going from 10 to 30, time 150 gives f = 0.5 and x = 20.
    const float f = span > 0.0 ? static_cast<float>((now_ - a.levelMs) / span) : 1.0f;
    return Vector3(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, 0.0f);
}
