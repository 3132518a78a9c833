#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "Physics/BoundingBox.h"
#include "Physics/BoxGrid.h"
#include "Graphics/Matrix.h"

class CollisionResult;

namespace _SPRITE {
class Sprite;
}

// The level's collision geometry and the per-frame motion and collision step of the live
// sprites. Only the boxes inside a window around the camera take part in collisions.
class Physics {
public:
    using SpriteList = std::list<_SPRITE::Sprite*>;

    static constexpr int SCREEN_WIDTH = 640;
    static constexpr int SUB_STEPS = 5;

    // Remembers the game's live sprite list; does not own it.
    explicit Physics(SpriteList& sprites);
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void clearBoxes();
    void addBox(const _PHYSICS::BoundingBox& box);
    void resetWindow(int margin);
    void setScroll(int x);
    void step();
    // Pushes the sprite out of the window's level boxes its new frame's boxes overlap.
    void resolveAfterFrameChange(_SPRITE::Sprite& sprite);

    // The window is [windowBegin, windowEnd) in `boxes`.
    std::size_t windowBegin() const { return windowBegin_; }
    std::size_t windowEnd() const { return windowEnd_; }
    int getScroll() const { return scroll; }
    int getMargin() const { return margin; }
    const std::vector<_PHYSICS::BoundingBox>& getBoxes() const { return boxes; }

    // How the pass finds what may touch: the level boxes through the static grid, sprite pairs
    // and items passed over when they cannot meet, world matrices kept; or (Window) the plain
    // rule, every box of the window and every pair tested with fresh matrix products. Tests and
    // benchmarks compare the two: they give the same contacts in the same order.
    enum class BoxLookup { Grid, Window };
    void setBoxLookup(BoxLookup lookup) { lookup_ = lookup; }
    BoxLookup boxLookup() const { return lookup_; }
    // Told the wall-clock cost of every step, in nanoseconds (benchmarks).
    void setStepCostListener(std::function<void(std::int64_t)> listener) {
        stepCost_ = std::move(listener);
    }

    // A copy of a sprite's box with its corner mapped through the sprite's world matrix.
    static _PHYSICS::BoundingBox placeBox(const _PHYSICS::BoundingBox& box,
                                          const _SPRITE::Sprite& sprite);

    // Level geometry in the order of the level file (ascending x).
    std::vector<_PHYSICS::BoundingBox> boxes;

private:
    void stepSprites();
    void moveWindow(int delta);
    _PHYSICS::BoundingBox place(const _PHYSICS::BoundingBox& box,
                                const _SPRITE::Sprite& sprite) const;
    int key(std::size_t index) const;
    int endKey(std::size_t index) const;
    void collisionPass(CollisionResult& result);
    void testAgainstLevel(_SPRITE::Sprite& sprite, std::size_t index, CollisionResult& result);
    // The grid over the current boxes, rebuilt after they changed; null when the window is to be
    // walked instead.
    const _PHYSICS::BoxGrid* grid();
    // The window's boxes (from `from` on) that any box of the sprite may overlap, in order;
    // false when they cannot be looked up.
    bool candidates(const _SPRITE::Sprite& sprite, std::size_t index, std::size_t from,
                    std::vector<std::size_t>& out);
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    // index: the sprite's place in the list, for its kept region; kNoIndex: no region check.
    void testAgainstBox(_SPRITE::Sprite& sprite, const _PHYSICS::BoundingBox& other,
                        _PHYSICS::Collidable* otherOwner, CollisionResult& result,
                        std::size_t index = kNoIndex);
    void testAgainstSprite(_SPRITE::Sprite& first, std::size_t firstIndex,
                           _SPRITE::Sprite& second, std::size_t secondIndex,
                           CollisionResult& result);

    // The region all of a sprite's placed boxes lie in, kept while its world matrix and boxes
    // stay the same: a pair of sprites (or a sprite and an item) whose regions do not meet has
    // no pair of boxes that could, and is passed over without placing a box.
    struct Bounds {
        bool valid = false;
        bool known = false; // false: no region could be told (no boxes, not numbers)
        const std::vector<_PHYSICS::BoundingBox>* list = nullptr;
        std::size_t size = 0;
        _GRAPHICS::Matrix world;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    const Bounds& boundsOf(const _SPRITE::Sprite& sprite, std::size_t index);

    // A sprite's boxes as the pass sees them: the list, the types its boxes accept and the
    // types they are. Kept from one contact to the next (only a contact's handlers can change
    // a sprite during a pass). Two sprites none of whose boxes accepts the other's are passed
    // over without a box test.
    struct BoxTypes {
        unsigned stamp = 0;
        const std::vector<_PHYSICS::BoundingBox>* list = nullptr;
        std::uint64_t accepts = 0;
        std::uint64_t types = 0;
    };
    const BoxTypes& boxTypesOf(const _SPRITE::Sprite& sprite, std::size_t index,
                               const CollisionResult& result);
    static bool apart(const Bounds& a, float minX, float minY, float maxX, float maxY);

    std::size_t windowBegin_ = 0;
    std::size_t windowEnd_ = 0;
    int scroll = 0;
    int margin = 0;
    SpriteList& sprites;
    BoxLookup lookup_ = BoxLookup::Grid;
    _PHYSICS::BoxGrid grid_;
    bool gridStale_ = true;
    std::vector<std::size_t> candidates_;
    // Apart from candidates_: a contact handled during the walk may change a frame.
    std::vector<std::size_t> resolveCandidates_;
    // Per sprite of the list, by its place in it, for the current collision pass.
    std::vector<Bounds> bounds_;
    Bounds scratchBounds_;
    std::vector<BoxTypes> boxTypes_;
    unsigned passStamp_ = 0;
    std::function<void(std::int64_t)> stepCost_;
};
