#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/ItemManager.h"
#include "Item/Item.h"
#include "Physics/CollisionResult.h"
#include "Player/Player.h"
#include "Sprite/Sprite.h"
#include "Sprite/SpriteFixture.h"

namespace {

using _PHYSICS::BoundingBox;

// A sprite that logs its moves and the contacts it receives, by the other shape's type.
struct ProbeSprite : _SPRITE::Sprite {
    struct Event {
        int type; // -1: a move
        float x;
    };
    std::vector<Event> events;
    // Runs right after the contact is logged, so a test can act in the middle of a collision pass.
    std::function<void(int)> onContact;

    ProbeSprite(SpriteDefinition& definition, const Vector3& at)
        : Sprite(definition, _PHYSICS::PhysicalObject(at)) {}

    void move(float fraction) override {
        // Moving comes first, so the logged x is the position after the sub-step.
        Sprite::move(fraction);
        events.push_back({-1, position.x});
    }
    void log(int type, CollisionResult& contact) {
        events.push_back({type, position.x});
        if (onContact) {
            onContact(type);
        }
        (void)contact;
    }
    void onType0(CollisionResult& c) override {
        // The base handler still runs, and before the log, so the logged x includes anything it
        // did to the position.
        Sprite::onType0(c);
        log(0, c);
    }
    // These replace the base handlers without calling them: a contact is logged and passed to
    // onContact, nothing more.
    void onType3(CollisionResult& c) override { log(3, c); }
    void onType24(CollisionResult& c) override { log(24, c); }
    void onType39(CollisionResult& c) override { log(39, c); }
    int contacts(int type) const {
        int n = 0;
        for (const Event& e : events) {
            n += e.type == type ? 1 : 0;
        }
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Callers list boxes by ascending left edge and end with a spare one, because the final box
    // never collides: a wall given alone would stop nothing. The window is reset last, once the
    // new boxes are in place.
    void level(const std::vector<BoundingBox>& boxes) {
        world.physics.clearBoxes();
        for (const BoundingBox& box : boxes) {
            world.physics.addBox(box);
        }
        world.physics.resetWindow(640);
    }

    spritetest::World world;
    // The outer braces hold one entry per animation, the inner ones that animation's boxes. This
    // body has one animation with a type 3 box, 32 wide and 48 high, at the sprite's origin.
    SpriteDefinition body = spritetest::makeDefinition({{BoundingBox(3, 0, 0, 32, 48)}});
};

TEST_F(PhysicsTest, FiveSubStepsEachFollowedByACollisionPass) {
    // A trigger over the whole start area, and the final box that never collides.
    level({BoundingBox(39, -100, -100, 1000, 1000), BoundingBox(0, 5000, 0, 10, 10)});
    ProbeSprite sprite(body, Vector3(0, 0, 0));
    sprite.velocity.x = 0.3f;
    world.game.mSprites.push_back(&sprite);
    world.tick(16.67);
    world.physics.step();

    ASSERT_EQ(sprite.events.size(), 10u);
    // Keep this grouping: the positions below are compared exactly, and multiplying in another
    // order can round to a different float.
    const float stride = (0.3f * 0.2f) * 16.67f;
    EXPECT_NEAR(stride, 1.0f, 1e-3f);
    float x = 0.0f;
    for (int i = 0; i < 5; ++i) {
        // Added up step by step as the sprite does, since 5 * stride need not round to the same
        // value.
        x += stride;
        EXPECT_EQ(sprite.events[2 * i].type, -1);
        EXPECT_EQ(sprite.events[2 * i].x, x);
        EXPECT_EQ(sprite.events[2 * i + 1].type, 39);
        EXPECT_EQ(sprite.events[2 * i + 1].x, x);
    }
    EXPECT_EQ(sprite.velocity.x, 0.3f); // the air drag leaves a multiple of 1/30
}

TEST_F(PhysicsTest, WindowFollowsTheCameraAlongTheBoxes) {
    level({BoundingBox(0, 0, 0, 10, 10), BoundingBox(0, 100, 0, 10, 10),
           BoundingBox(0, 700, 0, 10, 10), BoundingBox(0, 1500, 0, 10, 10),
           BoundingBox(0, 2000, 0, 10, 10), BoundingBox(0, 9000, 0, 10, 10)});
    EXPECT_EQ(world.physics.windowBegin(), 0u);
    EXPECT_EQ(world.physics.windowEnd(), 3u);
    const struct {
        int scroll;
        std::size_t begin, end;
    } moves[] = {
        {800, 2, 5},
        // Leftwards the start goes one box past the bound and the end stops short of it.
        {700, 0, 3},
        {20000, 5, 5}, // the final box is never inside the window
        {0, 0, 2},
    };
    for (const auto& m : moves) {
        world.physics.setScroll(m.scroll);
        EXPECT_EQ(world.physics.windowBegin(), m.begin) << m.scroll;
        EXPECT_EQ(world.physics.windowEnd(), m.end) << m.scroll;
    }
}

// A floor strip leaves the window by its right end: one that starts left of the bound but still
// runs under the window keeps colliding there.
TEST_F(PhysicsTest, WideBoxStaysInTheWindowWhileItReachesIntoIt) {
    level({BoundingBox(1, 0, 300, 640, 16), BoundingBox(1, 640, 300, 640, 16),
           BoundingBox(1, 1280, 300, 640, 16), BoundingBox(0, 9000, 0, 10, 10)});
    const struct {
        int scroll; // the bound is 640 to its left
        std::size_t begin;
    } moves[] = {{700, 0}, {1279, 0}, {1281, 1}, {1930, 2}, {700, 0}};
    for (const auto& m : moves) {
        world.physics.setScroll(m.scroll);
        EXPECT_EQ(world.physics.windowBegin(), m.begin) << m.scroll;
    }
}

TEST_F(PhysicsTest, ThreeBoxWindowNeverTakesTheFinalBox) {
    level({BoundingBox(0, 0, 0, 10, 10), BoundingBox(0, 100, 0, 10, 10),
           BoundingBox(0, 2000, 0, 10, 10)});
    EXPECT_EQ(world.physics.windowBegin(), 0u);
    EXPECT_EQ(world.physics.windowEnd(), 2u);
    // Goes short of the final box's left edge, onto it, past it and back.
    for (int scroll : {1000, 2000, 5000, 1500}) {
        world.physics.setScroll(scroll);
        EXPECT_LE(world.physics.windowEnd(), 2u) << scroll;
    }
    world.physics.clearBoxes();
    // An end left at 2 would index boxes that are gone.
    EXPECT_EQ(world.physics.windowEnd(), 0u);
    world.physics.setScroll(0); // no boxes: nothing moves
    EXPECT_EQ(world.physics.windowBegin(), 0u);
}

TEST_F(PhysicsTest, SpriteRemovedMidPassIsSkippedButStillMoves) {
    // The only box is the final one, so every contact here comes from another sprite.
    level({BoundingBox(0, 5000, 0, 10, 10)});
    SpriteDefinition attack = spritetest::makeDefinition({{BoundingBox(24, 0, 0, 32, 48)}});
    ProbeSprite first(body, Vector3(0, 0, 0));
    auto* second = new ProbeSprite(attack, Vector3(0, 0, 0));
    ProbeSprite third(body, Vector3(0, 0, 0));
    second->velocity.x = 0.3f;
    // The first pass pairs `first` with `second`, and the removal happens inside that contact,
    // before `second` has its turn with `third`.
    first.onContact = [&](int type) {
        if (type == 24) {
            world.game.removeSprite(second);
        }
    };
    world.game.mSprites = {&first, second, &third};
    world.tick(16.67);
    world.physics.step();

    EXPECT_EQ(first.contacts(24), 1);  // later passes skip it as the second sprite
    EXPECT_EQ(second->contacts(3), 1); // and as the first: it never meets `third`
    EXPECT_EQ(third.contacts(24), 0);
    int moves = 0;
    for (const auto& e : second->events) {
        moves += e.type == -1 ? 1 : 0;
    }
    EXPECT_EQ(moves, 5);
    EXPECT_FLOAT_EQ(second->position.x, 5 * ((0.3f * 0.2f) * 16.67f));
    // Called after the last read of `second`, which this takes off the list.
    world.game.applySpriteChanges();
    EXPECT_EQ(world.game.mSprites.size(), 2u);
}

TEST_F(PhysicsTest, PlayersWeaponLeavesTheListAfterTheStep) {
    level({BoundingBox(0, 5000, 0, 10, 10)});
    _PLAYER::Player player(Vector3(0, 0, 0), body);
    ProbeSprite other(body, Vector3(100, 0, 0));
    world.game.mPlayer = &player;
    world.game.mSprites = {&player, &other};
    world.tick(16.67);
    world.physics.step();
    ASSERT_EQ(world.game.mSprites.size(), 2u);
    // The size alone would still be 2 if the weapon stayed and `other` were dropped.
    EXPECT_EQ(world.game.mSprites.back(), &other);
    world.game.mPlayer = nullptr;
}

// The weapon joins the list for the step only, is carried at the player's hand through the
// sub-steps and, being last, meets the others through their filters alone.
TEST_F(PhysicsTest, CurrentWeaponMovesAndCollidesForTheStepOnly) {
    level({BoundingBox(0, 5000, 0, 10, 10)});
    SpriteDefinition enemyBody = spritetest::makeDefinition({{BoundingBox(6, 0, 0, 32, 48)}});
    SpriteDefinition blade = spritetest::makeDefinition({{BoundingBox(20, 0, 0, 16, 16)}});
    _PLAYER::Player player(Vector3(0, 0, 0), body);
    // A blade held 80 px ahead of the hand, so that it reaches the enemy from either hand.
    delete player.weapons[0];
    player.weapons[0] = new _PLAYER::Weapon(blade, Vector3(80, -3, 0), 500.0f, 0.0f, 1);
    int enemyHitsByWeapon = 0;
    struct Enemy : ProbeSprite {
        using ProbeSprite::ProbeSprite;
        int* hits = nullptr;
        void onType20(CollisionResult&) override { ++*hits; }
    } target(enemyBody, Vector3(100, 0, 0));
    target.hits = &enemyHitsByWeapon;
    player.velocity = Vector3(0.3f, 0, 0);
    world.game.mPlayer = &player;
    world.game.mSprites = {&player, &target};
    world.tick(16.67);
    world.physics.step();

    EXPECT_EQ(world.game.mSprites, (Game::SpriteList{&player, &target}));
    EXPECT_EQ(player.getCurrentWeapon()->position,
              player.position + *_PLAYER::activeHand + Vector3(80, -3, 0))
        << "the weapon moved with the player in the sub-steps";
    EXPECT_EQ(enemyHitsByWeapon, 5) << "one contact on each of the five passes";
    world.game.mPlayer = nullptr;
}

TEST_F(PhysicsTest, ItemsAreTestedWithTheirOwnerAndCollectedOnce) {
    level({BoundingBox(0, 5000, 0, 10, 10)});
    struct CountingItem : _ITEM::Item {
        using Item::Item;
        int applied = 0;
        void apply(CollisionResult&) override { ++applied; }
    };
    const _GRAPHICS::Image image(0, 0, 16, 16, nullptr);
    CountingItem health(BoundingBox(10, 10, 10, 16, 16), _GRAPHICS::Tile(10, 10, &image));
    ItemManager items;
    items.getItems().push_back(&health);
    world.game.mItemManager = &items;

    // Both boxes overlap the item, which spans 10 to 26 on each axis: one covers 0 to 32 by 0 to
    // 48, the other 4 to 24 both ways. Two boxes over five passes give ten chances to collect it,
    // and one may count.
    SpriteDefinition twoBodies =
        spritetest::makeDefinition({{BoundingBox(3, 0, 0, 32, 48), BoundingBox(3, 4, 4, 20, 20)}});
    ProbeSprite player(twoBodies, Vector3(0, 0, 0));
    world.game.mSprites = {&player};
    world.tick(16.67);
    world.physics.step();
    EXPECT_FALSE(health.visible);
    EXPECT_EQ(health.applied, 1);
    world.game.mItemManager = nullptr;
}

TEST_F(PhysicsTest, PlaceBoxFollowsTheMirroredTransform) {
    ProbeSprite sprite(body, Vector3(100, 20, 0));
    const BoundingBox box(3, 4, 2, 10, 6);
    EXPECT_EQ(Physics::placeBox(box, sprite).position, Vector3(104, 22, 0));
    sprite.flip();
    const BoundingBox placed = Physics::placeBox(box, sprite);
    // Mirrored, the x offset is subtracted, giving 112, while the y offset is still added.
    EXPECT_EQ(placed.position, Vector3(100 + 16 - 4, 22, 0));
    EXPECT_EQ(placed.width, 10.0f);
    EXPECT_EQ(placed.height, 6.0f);
}

TEST_F(PhysicsTest, FrameChangeIntoAWallPushesOutOnce) {
    // Walls at keys -40 and 20; the first pushes the widened box right, into the second.
    level({BoundingBox(0, -40, -100, 45, 300), BoundingBox(0, 20, -100, 50, 300),
           BoundingBox(0, 5000, 0, 10, 10)});
    // Animation 0 spans x 10 to 15 and fits the gap between the walls, 5 to 20; animation 1 spans
    // 0 to 30 and overlaps both.
    SpriteDefinition growing = spritetest::makeDefinition(
        {{BoundingBox(3, 10, 0, 5, 10)}, {BoundingBox(3, 0, 0, 30, 10)}});
    ProbeSprite sprite(growing, Vector3(0, 0, 0));
    sprite.setAnimation(1);
    // The first wall ends at 5 and the sprite lands one past it. Its box then covers 6 to 36,
    // still inside the second wall, yet no second push follows.
    EXPECT_EQ(sprite.position, Vector3(6, 0, 0));
    EXPECT_TRUE(sprite.events.empty()); // pushes only: no handler ran

    // A frame change without physics attached moves nothing.
    world.game.mPhysics = nullptr;
    // Returns to the narrow box and the old position, so the next change meets the same walls as
    // before.
    sprite.setAnimation(0);
    sprite.position = Vector3(0, 0, 0);
    sprite.setAnimation(1);
    EXPECT_EQ(sprite.position, Vector3(0, 0, 0));
}

} // namespace
