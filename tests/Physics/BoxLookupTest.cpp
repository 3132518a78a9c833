// The level boxes found through the static grid are those the plain walk of the collision window
// would find touching, in the same order: the same contacts, in the same order, with the same
// results.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "Physics/BoxGrid.h"
#include "Physics/CollisionResult.h"
#include "Sprite/Sprite.h"
#include "Sprite/SpriteFixture.h"

namespace {

using _PHYSICS::BoundingBox;
using _PHYSICS::BoxGrid;

// The boxes of [from, end) that strictly overlap the region, as the box-box test decides.
std::vector<std::size_t> touching(const std::vector<BoundingBox>& boxes, const BoundingBox& region,
                                  std::size_t from, std::size_t end) {
    std::vector<std::size_t> out;
    for (std::size_t i = from; i < end && i < boxes.size(); ++i) {
        if (boxes[i].intersects(region)) {
            out.push_back(i);
        }
    }
    return out;
}

TEST(BoxGrid, FindsEveryBoxTouchingARegionOnceAndInOrder) {
    std::mt19937 random(21);
    std::uniform_real_distribution<float> coordinate(-500.0f, 3000.0f);
    std::uniform_real_distribution<float> size(0.5f, 300.0f);
    std::vector<BoundingBox> boxes;
    for (int i = 0; i < 400; ++i) {
        boxes.emplace_back(0u, coordinate(random), coordinate(random), size(random), size(random));
    }
    // Boxes over many cells (a long floor, a tall wall), on cell edges, and of no size.
    boxes.emplace_back(0u, -400.0f, 1000.0f, 4000.0f, 20.0f);
    boxes.emplace_back(0u, 700.0f, -500.0f, 16.0f, 3500.0f);
    boxes.emplace_back(0u, 128.0f, 256.0f, 128.0f, 128.0f);
    boxes.emplace_back(0u, 50.0f, 50.0f, 0.0f, 0.0f);
    BoxGrid grid;
    grid.build(boxes);

    std::vector<std::size_t> found;
    for (int q = 0; q < 3000; ++q) {
        const BoundingBox region(0u, coordinate(random) - 300.0f, coordinate(random) - 300.0f,
                                 size(random), size(random));
        const std::size_t from = random() % boxes.size();
        const std::size_t end = from + random() % (boxes.size() - from + 1);
        ASSERT_TRUE(grid.query(region.left(), region.top(), region.right(), region.bottom(), from,
                               end, found));
        for (std::size_t k = 1; k < found.size(); ++k) {
            ASSERT_LT(found[k - 1], found[k]) << "ascending, each box once";
        }
        for (const std::size_t i : found) {
            ASSERT_TRUE(i >= from && i < end);
        }
        for (const std::size_t i : touching(boxes, region, from, end)) {
            ASSERT_TRUE(std::binary_search(found.begin(), found.end(), i))
                << "box " << i << " touches the region but was not found";
        }
    }
}

TEST(BoxGrid, RegionsItCannotLookUpAreLeftToTheWalk) {
    BoxGrid grid;
    std::vector<std::size_t> found;
    EXPECT_FALSE(grid.query(0, 0, 10, 10, 0, 0, found)) << "not built";
    grid.build({BoundingBox(0u, 0, 0, 10, 10)});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& [l, t, r, b] : {std::array<float, 4>{nan, 0, 10, 10},
                                     std::array<float, 4>{0, 0, inf, 10},
                                     std::array<float, 4>{-1e30f, 0, 10, 10}}) {
        EXPECT_FALSE(grid.query(l, t, r, b, 0, 1, found));
    }
    // Far outside the level: nothing, without a walk.
    EXPECT_TRUE(grid.query(90000, 90000, 90010, 90010, 0, 1, found));
    EXPECT_TRUE(found.empty());
    // An empty level.
    grid.build({});
    EXPECT_TRUE(grid.query(0, 0, 10, 10, 0, 0, found));
    EXPECT_TRUE(found.empty());
}

// A sprite that logs every move and every contact it takes, and where it stood then.
struct LoggingSprite : _SPRITE::Sprite {
    std::vector<float>& log;
    int id;
    LoggingSprite(SpriteDefinition& definition, const Vector3& at, std::vector<float>& log, int id)
        : Sprite(definition, _PHYSICS::PhysicalObject(at)), log(log), id(id) {}
    void move(float fraction) override {
        Sprite::move(fraction);
        log.insert(log.end(), {-2.0f, static_cast<float>(id)});
    }
    void onType0(CollisionResult& c) override {
        log.insert(log.end(), {static_cast<float>(id), position.x, position.y});
        Sprite::onType0(c);
        log.insert(log.end(), {position.x, position.y});
    }
};

// A tower of staggered floors and walls, as the level-3 tower stacks them, with sprites falling,
// running, turning and changing frames through it; everything each one meets, logged.
std::vector<float> playTower(Physics::BoxLookup lookup) {
    spritetest::World world;
    world.physics.setBoxLookup(lookup);
    world.physics.clearBoxes();
    // A deep block, and a ledge just above it: a sprite pushed up out of the block lands in the
    // ledge, which the block's contact moved it into.
    world.physics.addBox(BoundingBox(0u, -600.0f, 300.0f, 550.0f, 300.0f));
    world.physics.addBox(BoundingBox(0u, -360.0f, 250.0f, 100.0f, 15.0f));
    for (int floor = 0; floor < 40; ++floor) {
        const float x = 40.0f + static_cast<float>(floor % 4) * 37.0f;
        world.physics.addBox(BoundingBox(0u, x, 2000.0f - floor * 48.0f, 260.0f, 12.0f));
    }
    world.physics.addBox(BoundingBox(0u, 20.0f, 0.0f, 16.0f, 2100.0f));
    world.physics.addBox(BoundingBox(0u, 330.0f, 0.0f, 16.0f, 2100.0f));
    world.physics.addBox(BoundingBox(0u, 9000.0f, 0.0f, 10.0f, 10.0f));
    world.physics.resetWindow(640);

    SpriteDefinition body = spritetest::makeDefinition(
        {{BoundingBox(3, 0, 0, 24, 40), BoundingBox(3, 4, 36, 16, 6)},
         {BoundingBox(3, -6, 0, 36, 30)}});
    std::vector<float> log;
    std::vector<std::unique_ptr<LoggingSprite>> sprites;
    for (int i = 0; i < 8; ++i) {
        sprites.push_back(std::make_unique<LoggingSprite>(
            body, Vector3(60.0f + i * 29.0f, 100.0f + i * 211.0f, 0.0f), log, i));
        sprites.back()->velocity = Vector3(i % 2 == 0 ? 0.3f : -0.25f, 0.1f * i, 0.0f);
        world.game.mSprites.push_back(sprites.back().get());
    }
    sprites.push_back(
        std::make_unique<LoggingSprite>(body, Vector3(-350.0f, 420.0f, 0.0f), log, 8));
    world.game.mSprites.push_back(sprites.back().get());
    for (int step = 0; step < 400; ++step) {
        world.tick(20.0);
        for (auto& s : sprites) {
            if ((step + s->id) % 37 == 0) {
                s->flip();
            }
            if ((step + 3 * s->id) % 53 == 0) {
                s->setAnimation((step / 53 + s->id) % 2);
            }
            if (step % 60 == 30) {
                s->velocity.y = -0.9f; // a jump
            }
        }
        world.physics.step();
        for (auto& s : sprites) {
            log.insert(log.end(), {-1.0f, s->position.x, s->position.y, s->velocity.x,
                                   s->velocity.y});
        }
    }
    world.game.mSprites.clear();
    return log;
}

TEST(BoxLookup, TheGridGivesTheWindowWalksContactsAndMotionsBitForBit) {
    const std::vector<float> walked = playTower(Physics::BoxLookup::Window);
    const std::vector<float> looked = playTower(Physics::BoxLookup::Grid);
    ASSERT_EQ(walked.size(), looked.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        ASSERT_EQ(std::memcmp(&walked[i], &looked[i], sizeof(float)), 0) << "entry " << i;
    }
    // The scene must really collide for the comparison to mean anything.
    EXPECT_GT(walked.size(), 400u * 8u * 5u + 1000u);
}

} // namespace
