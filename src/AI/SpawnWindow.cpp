/*
 * Slides a range over the sorted spawn points as the camera moves, stepping both ends from where
 * they last stood.
 */
#include "AI/SpawnWindow.h"

#include "AI/SpawnPoint.h"

void SpawnWindow::scroll(int cx) {
    if (points.empty()) {
        return;
    }
    const int d = cx - cameraX;
    cameraX = cx;
    pass(d);
}

void SpawnWindow::reset(int m) {
    first = points.begin();
    last = points.begin();
    cameraX = 0;
    margin = m;
    if (!points.empty()) {
        pass(0);
    }
}

void SpawnWindow::pass(int d) {
    const int a = cameraX - margin;
    const int b = cameraX + margin + 640;
    // Needs a non-empty list, which both callers check first.
    const Points::iterator final = points.end() - 1;
    // With the camera at 1000 and margin 50, a forward pass stops first beyond 950 and last beyond
    // 1690.
    if (d >= 0) {
        while (first < final && (*first)->x() <= a) {
            ++first;
        }
        while (last < final && (*last)->x() <= b) {
            ++last;
        }
    } else {
        while (first > points.begin() && (*first)->x() >= a) {
            --first;
        }
        while (last > points.begin() && (*last)->x() >= b) {
            --last;
        }
    }
}
