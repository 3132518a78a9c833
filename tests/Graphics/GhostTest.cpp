// Where the ghost of a best run stands and looks at a level time.
#include <gtest/gtest.h>

#include "Graphics/Ghost.h"

TEST(Ghost, StandsBetweenItsPointsLooksTheWayItWentAndShowsOnlyWhileItsRunLasts) {
    Ghost ghost;
    ghost.setTime(100.0);
    EXPECT_FALSE(ghost.visible()) << "no path, no ghost";
    // Out of order on purpose: the path is sorted by time.
    ghost.setPath({{200.0, 400.0f, 250.0f}, {0.0, 300.0f, 250.0f}, {300.0, 350.0f, 200.0f},
                   {400.0, 350.0f, 150.0f}});
    const struct {
        double ms;
        bool visible;
        float x, y;
        bool left;
    } cases[] = {
        {0.0, true, 300.0f, 250.0f, false},   {50.0, true, 325.0f, 250.0f, false},
        {200.0, true, 400.0f, 250.0f, false}, {250.0, true, 375.0f, 225.0f, true},
        {350.0, true, 350.0f, 175.0f, true},  // straight up: still looking left
        {400.0, true, 350.0f, 150.0f, true},  {400.5, false, 350.0f, 150.0f, true},
    };
    for (const auto& c : cases) {
        ghost.setTime(c.ms);
        EXPECT_EQ(ghost.visible(), c.visible) << c.ms;
        EXPECT_FLOAT_EQ(ghost.position().x, c.x) << c.ms;
        EXPECT_FLOAT_EQ(ghost.position().y, c.y) << c.ms;
        EXPECT_EQ(ghost.facesLeft(), c.left) << c.ms;
    }
}
