#include "Run/GhostFollower.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "Run/AutoRecording.h"
#include "Run/RunScript.h"

std::vector<Ghost::Point> readGhostPath(const std::string& path, int level, double finishedMs) {
    std::ifstream in(path);
    std::map<int, std::vector<Ghost::Point>> games;
    std::map<int, int> nextLevel; // the next level each game was seen on
    std::string line;
    // Only the path's lines are read: the rest of a recording is its input and clock.
    while (std::getline(in, line)) {
        if (line.find(" trail ") == std::string::npos) {
            continue;
        }
        std::istringstream one(line);
        ScriptError error{};
        const auto script = parseRunScript(one, error);
        if (!script || script->trail.empty()) {
            continue;
        }
        const TrailPoint& p = script->trail.front();
        if (p.level == level) {
            games[p.game].push_back({p.levelMs, p.x, p.y});
        } else if (p.level == level + 1) {
            nextLevel[p.game] = p.level;
        }
    }
    // A game that went on to the next level finished this one; the last level has no next, and
    // its best is the game that reached the end.
    const std::vector<Ghost::Point>* nearest = nullptr;
    for (const auto& [game, points] : games) {
        if (nextLevel.count(game) == 0 && level != 3) {
            continue;
        }
        const auto off = [&](const std::vector<Ghost::Point>* p) {
            return std::abs(p->back().levelMs - finishedMs);
        };
        if (nearest == nullptr || off(&points) < off(nearest)) {
            nearest = &points;
        }
    }
    return nearest != nullptr ? *nearest : std::vector<Ghost::Point>{};
}

void GhostFollower::beforePass(int, Platform::Window& window) {
    window_ = &window;
}

void GhostFollower::afterPass(int, bool stepped, Game& game) {
    timer_.afterPass(stepped, game, window_ != nullptr && levelKeyHeld(*window_));
    if (timer_.levelBegun()) {
        std::vector<Ghost::Point> path;
        const auto file = archive_.bestRunPath(timer_.level());
        for (const RunArchive::Best& best : archive_.bests()) {
            if (file && best.level == timer_.level()) {
                path = readGhostPath(*file, best.level, best.ms);
            }
        }
        ghost_.setPath(std::move(path));
    }
    ghost_.setTime(timer_.levelMs());
}
