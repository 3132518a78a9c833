#pragma once

#include <vector>

#include "Physics/Vector3.h"

// The best run of a level, drawn as a translucent figure of the player where that run stood at
// the same game time of the level. It is only drawn: nothing in play sees it.
class Ghost {
public:
    struct Point {
        double levelMs;
        float x, y;
    };
    // The figure's opacity, of 255.
    static constexpr unsigned kAlpha = 0x70;

    // The path of one level, in time order; empty: no ghost.
    void setPath(std::vector<Point> path);
    // The level's game time now.
    void setTime(double levelMs);

    // Shown from the path's first point to its last (the ghost's run ended the level there).
    bool visible() const;
    // Between the two points around the time now, in a straight line.
    Vector3 position() const;
    // Whether the figure looks left: the way the best run last moved across.
    bool facesLeft() const { return facesLeft_; }

private:
    std::vector<Point> path_;
    double now_ = 0.0;
    bool facesLeft_ = false;
    bool placed_ = false; // lastX_ is where it stood at the last time given
    float lastX_ = 0.0f;
};
