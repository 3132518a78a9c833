/*
 * Drives a sprite by hand, without a game loop, and checks its speed, facing, position and
 * collision boxes. Each test gets a fresh world, definition and sprite. Tests often write velocity
 * and position directly, which leaves the facing as it was until a sprite method judges it again.
 * Contact tests record two overlapping boxes in a CollisionResult and then let it act on the
 * sprite.
 */
#include <gtest/gtest.h>

#include "Physics/CollisionResult.h"
#include "Sprite/Sprite.h"
#include "Sprite/SpriteFixture.h"

namespace {

using _PHYSICS::BoundingBox;
using _SPRITE::Sprite;

class SpriteTest : public ::testing::Test {
protected:
    // Must stay the first member: the sprite takes a handle from this world's timer and refers to
    // the definition, and members are destroyed in reverse order, so the sprite goes first.
    spritetest::World world;
    // Animation 0 has a body box; animation 1 has no box lists.
    SpriteDefinition definition = [] {
        SpriteDefinition d = spritetest::makeDefinition({{BoundingBox(3, 0, 0, 32, 48)}});
        // Only the frames are doubled, so there are two animations but one entry in boxes. The
        // collision box test relies on this gap.
        d.animations.push_back(d.animations[0]);
        return d;
    }();
    Sprite sprite{definition, _PHYSICS::PhysicalObject(0.0f, 0.0f)};
};

// The limits are 0.37 across and 1.1666666 up or down. The third push would give 0.45 and is cut
// to 0.37; on y, 1.17 - 5 is cut to the negative limit.
TEST_F(SpriteTest, AccelerationIsClamped) {
    const float expectedX[] = {0.15f, 0.30f, 0.37f};
    for (float x : expectedX) {
        sprite.accelerateX(0.15f);
        EXPECT_EQ(sprite.velocity.x, x);
    }
    sprite.accelerateY(2.0f);
    EXPECT_EQ(sprite.velocity.y, 1.1666666f);
    sprite.accelerateY(-5.0f);
    EXPECT_EQ(sprite.velocity.y, -1.1666666f);
}

// Counted in thirtieths, a friction of 0.1 takes 3 away: 4 becomes 1, and 1 becomes 0 instead of
// reversing. With the tiny amount 0.15, which is 4.5 thirtieths, settles on 4, while 4 and 9 stay
// where they are. Leftward speeds mirror the rightward ones.
TEST_F(SpriteTest, FrictionSnapsToThirtieths) {
    const struct {
        float start, amount, result;
    } cases[] = {
        {4.0f / 30.0f, 0.1f, 1.0f / 30.0f},
        {1.0f / 30.0f, 0.1f, 0.0f},
        {0.15f, -0.0033333334f, 4.0f / 30.0f},
        {4.0f / 30.0f, -0.0033333334f, 4.0f / 30.0f},
        {0.3f, -0.0033333334f, 0.3f},
        {-0.15f, -0.0033333334f, -4.0f / 30.0f},
        {-4.0f / 30.0f, 0.1f, -1.0f / 30.0f},
        {0.0066f, -0.0033333334f, 0.0f}, // below 1/150: stops outright
        {-0.0066f, -0.0033333334f, 0.0f},
    };
    for (const auto& c : cases) {
        sprite.velocity.x = c.start;
        sprite.applyFriction(c.amount);
        EXPECT_EQ(sprite.velocity.x, c.result) << c.start << " - " << c.amount;
    }
}

TEST_F(SpriteTest, KeepValueKeepsAComponentButStillTurns) {
    sprite.velocity = Vector3(0.1f, 0.2f, 0);
    sprite.setVelocity(Sprite::KEEP, Sprite::KEEP);
    EXPECT_EQ(sprite.velocity, Vector3(0.1f, 0.2f, 0));
    EXPECT_TRUE(sprite.facingRight);

    // Assigned directly, so the sprite still faces right until the next setVelocity, even one that
    // keeps both components.
    sprite.velocity.x = -0.1f; // moving against its facing
    sprite.setVelocity(Sprite::KEEP, Sprite::KEEP);
    EXPECT_EQ(sprite.velocity, Vector3(-0.1f, 0.2f, 0));
    EXPECT_FALSE(sprite.facingRight);
    EXPECT_TRUE(sprite.isMirrored());

    sprite.setVelocity(Sprite::KEEP, 0.5f);
    EXPECT_EQ(sprite.velocity, Vector3(-0.1f, 0.5f, 0));
    EXPECT_FALSE(sprite.facingRight);
}

TEST_F(SpriteTest, PushedLeftTurnsInTheGravityStep) {
    world.game.mFrameTime = 16.67f;
    sprite.accelerateX(-0.15f); // tests 2 * 0 - (-0.15) > 0: no turn yet
    EXPECT_TRUE(sprite.facingRight);
    sprite.applyForces(); // keeps x: tests 2 * -0.15
    EXPECT_FALSE(sprite.facingRight);
    // Gravity adds about 0.037 for this frame. The product is worked out in double and narrowed
    // once, because EXPECT_EQ allows no rounding difference.
    EXPECT_EQ(sprite.velocity.y, static_cast<float>(16.67f * 0.06666667014360428 / 30.0));
    EXPECT_EQ(sprite.velocity.x, -4.0f / 30.0f); // the air drag's snap
}

TEST_F(SpriteTest, MoveIntegratesOnlyWithFrameTimeAndARunningTimer) {
    sprite.velocity = Vector3(0.3f, -0.1f, 0);
    world.game.mFrameTime = 0.0f;
    sprite.move(0.2f);
    EXPECT_EQ(sprite.position, Vector3(0, 0, 0));

    // A frame time above zero leaves the paused timer as the only reason for standing still.
    world.game.mFrameTime = 10.0f;
    world.timer.pause();
    sprite.move(0.2f);
    EXPECT_EQ(sprite.position, Vector3(0, 0, 0));

    world.timer.resume();
    sprite.move(0.2f);
    // Speed times factor times frame time: x moves 0.3 * 0.2 * 10 = 0.6 and y moves -0.2.
    EXPECT_EQ(sprite.position, (Vector3(0.3f, -0.1f, 0) * 0.2f) * 10.0f);
}

// Truncation goes towards zero, so -3.5 becomes -3 where rounding down would give -4. The far
// edges add the 32 by 48 frame size to the truncated corner: 10 + 32 = 42 and -3 + 48 = 45.
TEST_F(SpriteTest, RectTruncatesThePosition) {
    sprite.position = Vector3(10.9f, -3.5f, 0);
    EXPECT_EQ(sprite.getRect(), (Rectangle{10, -3, 42, 45}));
}

TEST_F(SpriteTest, StopClearsVelocityAndDirectionWithoutTurning) {
    // Moving left while facing right: a stop that judged the facing by the old speed would turn
    // the sprite.
    sprite.velocity = Vector3(-0.3f, 1, 0);
    sprite.direction = Vector3(1, 0, 0);
    sprite.stop();
    EXPECT_EQ(sprite.velocity, Vector3(0, 0, 0));
    EXPECT_EQ(sprite.direction, Vector3(0, 0, 0));
    EXPECT_TRUE(sprite.facingRight);
}

TEST_F(SpriteTest, FloorContactWithoutPushStillStopsTheFall) {
    sprite.position = Vector3(0, 0, 0);
    sprite.velocity = Vector3(4.0f / 30.0f, 0.5f, 0);
    CollisionResult contact;
    // The sprite's box spans the floor box vertically: the push is (0, 0, 0).
    contact.record(BoundingBox(3, 0, -10, 32, 48), BoundingBox(1, -50, 0, 200, 10), &sprite,
                   nullptr, nullptr, 1);
    contact.dispatch();
    EXPECT_EQ(sprite.position, Vector3(0, 0, 0));
    EXPECT_EQ(sprite.velocity.y, 0.0f);
    // The contact also brakes: 4 thirtieths drop to 1, as with a friction of 0.1.
    EXPECT_EQ(sprite.velocity.x, 1.0f / 30.0f);
}

// The box covers x 95 to 105 and the wall starts at 100, so the push is 5 px to the left. The
// handled flag makes the second call do nothing; without it the sprite would end at 85.
TEST_F(SpriteTest, PushOutMovesOncePerContact) {
    CollisionResult contact;
    contact.record(BoundingBox(3, 95, 50, 10, 20), BoundingBox(0, 100, 0, 50, 200), &sprite,
                   nullptr, nullptr, 1);
    sprite.position = Vector3(95, 50, 0);
    sprite.onType0(contact);
    sprite.onType0(contact);
    EXPECT_EQ(sprite.position, Vector3(90, 50, 0));
    EXPECT_TRUE(contact.handled);
}

// Landing takes a shape 9 box and a downward speed above a limit that lies from 0.05 up to below
// 0.06. The feet end at 42 + 10 = 52 and the platform's top is 50, hence the lift of 2 px. In the
// other cases position and speed stay untouched.
TEST_F(SpriteTest, PlatformCarriesOnlyFallingFeet) {
    const struct {
        std::uint32_t shape;
        float vy;
        bool lands;
    } cases[] = {{9, 0.06f, true}, {9, 0.05f, false}, {9, -0.5f, false}, {3, 0.5f, false}};
    for (const auto& c : cases) {
        // The cases share one sprite, so what the last contact changed is reset here; the contact
        // itself is new each time.
        sprite.position = Vector3(0, 0, 0);
        sprite.velocity = Vector3(0, c.vy, 0);
        CollisionResult contact;
        // Feet 2 px into the platform's top.
        contact.record(BoundingBox(c.shape, 10, 42, 12, 10), BoundingBox(2, 0, 50, 100, 20),
                       &sprite, nullptr, nullptr, 1);
        contact.dispatch();
        if (c.lands) {
            EXPECT_EQ(sprite.position, Vector3(0, -2, 0)) << c.shape << " " << c.vy;
            EXPECT_EQ(sprite.velocity.y, 0.0f);
        } else {
            EXPECT_EQ(sprite.position, Vector3(0, 0, 0)) << c.shape << " " << c.vy;
            EXPECT_EQ(sprite.velocity.y, c.vy);
        }
    }
}

TEST_F(SpriteTest, CollisionBoxesFollowTheCurrentAnimation) {
    const auto* boxes = sprite.getCollisionBoxes();
    ASSERT_NE(boxes, nullptr);
    // The pointer leads into the definition itself, to animation 0, frame 0, and not to a copy.
    EXPECT_EQ(boxes, &definition.boxes[0][0]);
    sprite.setAnimation(1);
    // Animation 1 lies past the end of the definition's boxes, which must give null and not an
    // access out of range.
    EXPECT_EQ(sprite.getCollisionBoxes(), nullptr);
}

// Every field is first moved off its starting value, so one that the copy constructor forgets
// shows up. The definition is shared by reference, but the timer handle must differ, or the two
// sprites would run on one stopwatch.
TEST_F(SpriteTest, CopyKeepsStateAndTakesItsOwnHandle) {
    sprite.position = Vector3(5, 6, 0);
    sprite.boxes.emplace_back(7, 1, 2, 3, 4);
    sprite.velocity = Vector3(0.1f, 0.2f, 0);
    sprite.direction = Vector3(0, 1, 0);
    sprite.flip();
    sprite.removed = true;
    const Sprite copy(sprite);
    EXPECT_EQ(copy.position, sprite.position);
    EXPECT_EQ(copy.boxes.size(), 1u);
    EXPECT_EQ(copy.velocity, sprite.velocity);
    EXPECT_EQ(copy.direction, sprite.direction);
    EXPECT_FALSE(copy.facingRight);
    EXPECT_TRUE(copy.removed);
    EXPECT_EQ(&copy.definition, &definition);
    EXPECT_NE(copy.getTimerHandle(), sprite.getTimerHandle());
    EXPECT_TRUE(world.timer.handleInUse(copy.getTimerHandle()));
}

} // namespace
