#pragma once

#include <cstddef>
#include <list>
#include <vector>

#include "Physics/BoundingBox.h"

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

    // A copy of a sprite's box with its corner mapped through the sprite's world matrix.
    static _PHYSICS::BoundingBox placeBox(const _PHYSICS::BoundingBox& box,
                                          const _SPRITE::Sprite& sprite);

    // Level geometry in the order of the level file (ascending x).
    std::vector<_PHYSICS::BoundingBox> boxes;

private:
    void moveWindow(int delta);
    int key(std::size_t index) const;
    void collisionPass(CollisionResult& result);
    void testAgainstBox(_SPRITE::Sprite& sprite, const _PHYSICS::BoundingBox& other,
                        _PHYSICS::Collidable* otherOwner, CollisionResult& result);
    void testAgainstSprite(_SPRITE::Sprite& first, _SPRITE::Sprite& second,
                           CollisionResult& result);

    std::size_t windowBegin_ = 0;
    std::size_t windowEnd_ = 0;
    int scroll = 0;
    int margin = 0;
    SpriteList& sprites;
};
