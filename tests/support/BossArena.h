#pragma once

// What a boss does to the view while it lives: the camera held on its arena and its health bar
// shown, both let go when it goes.
#include <gtest/gtest.h>

#include "Graphics/Graphics.h"

namespace testsupport {

// Locked with its top at the arena's (`top`), the boss's bar shown.
inline ::testing::AssertionResult arenaLocked(const Graphics& graphics, int top) {
    if (!graphics.isCameraLocked()) {
        return ::testing::AssertionFailure() << "the camera is not locked";
    }
    if (graphics.cameraTop() != top) {
        return ::testing::AssertionFailure()
               << "the camera's top is " << graphics.cameraTop() << ", the arena's " << top;
    }
    if (!graphics.showBossBar) {
        return ::testing::AssertionFailure() << "the boss's bar is hidden";
    }
    return ::testing::AssertionSuccess();
}

// Free to follow the player again, the bar hidden.
inline ::testing::AssertionResult arenaFreed(const Graphics& graphics) {
    if (graphics.isCameraLocked()) {
        return ::testing::AssertionFailure() << "the camera is still locked";
    }
    if (graphics.showBossBar) {
        return ::testing::AssertionFailure() << "the boss's bar still shows";
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
