/*
 * Checks how plain and EMP shots fly, leave the view and meet level boxes. A test either builds
 * shots on the stack to read their starting state, or has launch put heap-made ones straight into
 * the game's sprite list, runs step, and asks live whether the pointer is still listed. Staying in
 * that list is the sign that nothing stopped the shot.
 */
#include <gtest/gtest.h>

#include "AI/Bullet.h"
#include "AI/EmpBullet.h"
#include "Player/PlayerFixture.h"

namespace {

using _AI::Bullet;
using _AI::EmpBullet;
using playertest::BoundingBox;
using playertest::PlayerWorld;

class BulletTest : public PlayerWorld {
protected:
    BulletTest() {
        // Shots: animation 0 a type-4 box, animation 3 the EMP's type-20 box.
        shot = spritetest::makeDefinition({{BoundingBox(4, 0, 0, 8, 8)},
                                           {BoundingBox(4, 0, 0, 8, 8)},
                                           {BoundingBox(4, 0, 0, 8, 8)},
                                           {BoundingBox(20, 0, 0, 8, 8)}});
        // The player stays out of the way.
        player().position = Vector3(-5000, -5000, 0);
        game.mSprites = {&player()};
    }
    // A live bullet, as applySpriteChanges would make it.
    template <class B = Bullet> B* launch(float x, float y, Vector3 direction, int animation = 0) {
        auto* bullet = new Bullet(shot, x, y, direction);
        bullet->setAnimation(animation);
        // Chosen at compile time because a Bullet pointer cannot be returned as an EmpBullet
        // pointer. The plain bullet serves only as the template and is deleted without ever being
        // listed.
        if constexpr (std::is_same_v<B, EmpBullet>) {
            auto* emp = new EmpBullet(*bullet);
            delete bullet;
            emp->setAnimation(animation);
            game.mSprites.push_back(emp);
            return emp;
        } else {
            game.mSprites.push_back(bullet);
            return bullet;
        }
    }
    // Compares addresses without dereferencing, so it can be asked about a shot that a step has
    // already removed.
    bool live(const _SPRITE::Sprite* s) const {
        for (auto* x : game.mSprites) {
            if (x == s) {
                return true;
            }
        }
        return false;
    }

    SpriteDefinition shot;
};

TEST_F(BulletTest, FliesAtTwoThirdsOfAPixelPerMillisecondAlongItsDirection) {
    // (3, 4) has length 5, so the unit direction is (0.6, 0.8) and two thirds of it is (0.4,
    // 0.5333).
    Bullet a(shot, 10, 20, Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(a.velocity.x, 0.4f);
    EXPECT_FLOAT_EQ(a.velocity.y, 0.5333333f);
    EXPECT_FLOAT_EQ(a.direction.x, 0.6f);
    EXPECT_EQ(a.position, Vector3(10, 20, 0));

    // A zero direction has no length to divide by and must give zero velocity; the view and wall
    // tests rely on this to keep their shots in place.
    Bullet still(shot, 10, 20, Vector3(0, 0, 0));
    EXPECT_EQ(still.velocity, Vector3(0, 0, 0));
}

// The top-left corner is tested against the camera rectangle; exactly on an edge stays.
TEST_F(BulletTest, LeavesWhenItsCornerIsPastTheCameraRectangle) {
    const struct {
        float x, y;
        bool stays;
    } cases[] = {
        {640.0f, 100.0f, true}, {640.5f, 100.0f, false}, {0.0f, 100.0f, true},
        {-0.5f, 100.0f, false}, {100.0f, 0.0f, true},    {100.0f, -0.5f, false},
        {100.0f, 480.0f, true}, {100.0f, 480.5f, false},
    };
    for (const auto& c : cases) {
        Bullet* b = launch(c.x, c.y, Vector3(0, 0, 0));
        step();
        EXPECT_EQ(live(b), c.stays) << c.x << ", " << c.y;
    }
}

TEST_F(BulletTest, StoppedByWallsButNotByPlatforms) {
    level({BoundingBox(2, 100, 100, 50, 50), BoundingBox(0, 300, 100, 50, 50)});
    // Each shot lies wholly inside its box, x 110 to 118 within 100 to 150 and 310 to 318 within
    // 300 to 350, so the two cases differ in box type and not in overlap.
    Bullet* throughPlatform = launch(110, 110, Vector3(0, 0, 0));
    Bullet* intoWall = launch(310, 110, Vector3(0, 0, 0));
    step();
    EXPECT_TRUE(live(throughPlatform));
    EXPECT_FALSE(live(intoWall));
}

TEST_F(BulletTest, EmpShotPassesWallsAndHitsAnOverlappingReceiverOnEveryPass) {
    level({BoundingBox(0, 300, 100, 50, 50)});
    SpriteDefinition body = spritetest::makeDefinition({{BoundingBox(6, 0, 0, 40, 40)}});
    struct Receiver : _SPRITE::Sprite {
        Receiver(SpriteDefinition& d) : Sprite(d, _PHYSICS::PhysicalObject(Vector3(300, 90, 0))) {}
        void applyForces() override {}
        void onType20(CollisionResult&) override { ++hits; }
        int hits = 0;
    } receiver(body);
    game.mSprites.push_back(&receiver);
    EmpBullet* emp = launch<EmpBullet>(305, 110, Vector3(1, 0, 0), 3);
    step();
    step();
    EXPECT_TRUE(live(emp));
    EXPECT_EQ(receiver.hits, 10) << "five collision passes a step";
    // The receiver lives on this test's stack, so it must leave the list before it goes out of
    // scope, or the list would keep a dangling pointer.
    game.mSprites.remove(&receiver);
}

TEST_F(BulletTest, EmpShotFacesItsWayWithoutTheTemplatesMirroring) {
    Bullet leftTemplate(shot, 0, 0, Vector3(-1, 0, 0));
    EmpBullet left(leftTemplate);
    EXPECT_TRUE(left.isMirrored());
    EXPECT_TRUE(left.isFacingRight());

    Bullet rightTemplate(shot, 0, 0, Vector3(1, 0, 0));
    rightTemplate.flip(); // whatever the template showed
    EmpBullet right(rightTemplate);
    EXPECT_FALSE(right.isMirrored());
    EXPECT_FALSE(right.isFacingRight());
    EXPECT_EQ(right.velocity, rightTemplate.velocity);
}

} // namespace
