#include <gtest/gtest.h>

#include <algorithm>

#include "Physics/Physics.h"
#include "Sprite/Sprite.h"
#include "Sprite/SpriteFixture.h"

namespace {

using _PHYSICS::BoundingBox;

// A level as the loader hands it over, stepped frame by frame as the main loop does.
class PhysicsIntegrationTest : public ::testing::Test {
protected:
    static constexpr float FLOOR_TOP = 400.0f;
    static constexpr float WALL_LEFT = 600.0f;
    static constexpr float PLATFORM_TOP = 280.0f;

    PhysicsIntegrationTest() {
        world.physics.clearBoxes();
        world.physics.addBox(BoundingBox(1, 0.0f, FLOOR_TOP, 2000.0f, 20.0f));
        world.physics.addBox(BoundingBox(2, 540.0f, PLATFORM_TOP, 60.0f, 10.0f));
        world.physics.addBox(BoundingBox(0, WALL_LEFT, 0.0f, 40.0f, FLOOR_TOP));
        world.physics.addBox(BoundingBox(0, 10000, 0, 10, 10));
        world.physics.resetWindow(640);
        world.game.mSprites.push_back(&hero);
    }

    void frame() {
        world.tick(16.67);
        world.physics.step();
        world.game.applySpriteChanges();
    }

    float feetBottom() const { return hero.position.y + 48.0f; }
    float bodyRight() const { return hero.position.x + 32.0f; }

    spritetest::World world;
    // Body box over the whole 32x48 frame; feet box narrower, along its bottom.
    SpriteDefinition definition =
        spritetest::makeDefinition({{BoundingBox(3, 0, 0, 32, 48), BoundingBox(9, 8, 40, 16, 8)}});
    _SPRITE::Sprite hero{definition, _PHYSICS::PhysicalObject(100.0f, 200.0f)};
};

TEST_F(PhysicsIntegrationTest, FallsWalksJumpsThroughAndLandsOnThePlatform) {
    // Fall onto the floor and settle 1 px above it.
    float lowest = 0.0f;
    float highestRest = 1000.0f;
    for (int i = 0; i < 120; ++i) {
        frame();
        if (i >= 60) {
            lowest = std::max(lowest, feetBottom());
            highestRest = std::min(highestRest, feetBottom());
        }
    }
    EXPECT_LT(lowest, FLOOR_TOP);
    EXPECT_NEAR(highestRest, FLOOR_TOP - 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hero.position.x, 100.0f);

    // Walk right into the wall: held back at its left edge.
    for (int i = 0; i < 200; ++i) {
        hero.accelerateX(0.37f);
        frame();
        EXPECT_LE(bodyRight(), WALL_LEFT + 1e-3f) << i;
    }
    EXPECT_GT(bodyRight(), WALL_LEFT - 7.0f);
    EXPECT_TRUE(hero.facingRight);
    EXPECT_LT(feetBottom(), FLOOR_TOP);
    EXPECT_GT(feetBottom(), FLOOR_TOP - 1.0f - 1e-3f);

    // Jump straight up: through the platform from below, then down onto it.
    hero.velocity.x = 0.0f;
    hero.velocity.y = -1.0f;
    float apex = feetBottom();
    for (int i = 0; i < 150; ++i) {
        frame();
        apex = std::min(apex, feetBottom());
    }
    EXPECT_LT(apex, PLATFORM_TOP - 48.0f);
    EXPECT_GE(feetBottom(), PLATFORM_TOP - 1e-3f);
    EXPECT_LT(feetBottom(), PLATFORM_TOP + 1.0f);
    EXPECT_LE(bodyRight(), WALL_LEFT + 1e-3f);
}

} // namespace
