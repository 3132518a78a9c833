#pragma once

#include <gtest/gtest.h>

#include "Game/Game.h"
#include "Platform/Clock.h"
#include "Time/TickTimer.h"

// A game object with a tick timer on a manual clock, as the entry point wires them.
class TimeFixture : public ::testing::Test {
protected:
    TimeFixture() { game.mTickTimer = &timer; }

    // Advance virtual time, then take the pass's counter sample.
    void advance(double ms) {
        clock.advanceMs(ms);
        timer.update();
    }

    Platform::ManualClock clock;
    Game game;
    TickTimer timer{clock};
};
