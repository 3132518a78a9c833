#include "Physics/Physics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>

#include "Game/Game.h"
#include "Game/ItemManager.h"
#include "Graphics/Graphics.h"
#include "Graphics/Matrix.h"
#include "Item/Item.h"
#include "Physics/CollisionResult.h"
#include "Physics/CollisionTypes.h"
#include "Player/Player.h"
#include "Sprite/Sprite.h"

Physics::Physics(SpriteList& sprites) : sprites(sprites) {}

// The window positions go back to the start with the boxes, so they never point past the end.
void Physics::clearBoxes() {
    boxes.clear();
    gridStale_ = true;
    windowBegin_ = 0;
    windowEnd_ = 0;
}

void Physics::addBox(const _PHYSICS::BoundingBox& box) {
    boxes.push_back(box);
    gridStale_ = true;
}

void Physics::resetWindow(int newMargin) {
    windowBegin_ = 0;
    windowEnd_ = 0;
    scroll = 0;
    margin = newMargin;
    moveWindow(0);
}

void Physics::setScroll(int x) {
    const int delta = x - scroll;
    scroll = x;
    moveWindow(delta);
}

int Physics::key(std::size_t index) const {
    return static_cast<int>(boxes[index].position.x);
}

// The window's start goes by where a box ends: a floor that begins left of the window but still
// runs under it keeps holding up whoever stands on it there.
int Physics::endKey(std::size_t index) const {
    const _PHYSICS::BoundingBox& box = boxes[index];
    return static_cast<int>(box.position.x + box.width);
}

// Boxes enter by their left edge and leave by their right one. The end never passes the final
// box, so that box never takes part in collisions.
void Physics::moveWindow(int delta) {
    if (boxes.empty()) {
        return;
    }
    const std::size_t last = boxes.size() - 1;
    const int windowLeft = scroll - margin;
    const int windowRight = scroll + margin + SCREEN_WIDTH;
    if (delta >= 0) {
        while (windowBegin_ < last && endKey(windowBegin_) <= windowLeft) {
            ++windowBegin_;
        }
        while (windowEnd_ < last && key(windowEnd_) <= windowRight) {
            ++windowEnd_;
        }
    } else {
        while (windowBegin_ > 0 && endKey(windowBegin_) >= windowLeft) {
            --windowBegin_;
        }
        while (windowEnd_ > 0 && key(windowEnd_) >= windowRight) {
            --windowEnd_;
        }
    }
}

namespace {
// The corner is the bottom row of translation(box) x world. Only its x and y are kept, so only
// they are summed, term by term in the order the full product sums them: the same floats, at a
// fraction of the cost of this, the busiest step of every collision test.
_PHYSICS::BoundingBox placeThrough(const _PHYSICS::BoundingBox& box,
                                   const _GRAPHICS::Matrix& world) {
    const float row[4] = {box.position.x, box.position.y, 0.0f, 1.0f};
    float corner[2];
    for (int c = 0; c < 2; ++c) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const float product = row[k] * world.m[k][c];
            sum = sum + product;
        }
        corner[c] = sum;
    }
    _PHYSICS::BoundingBox placed(box);
    placed.position = Vector3(corner[0], corner[1], 0.0f);
    return placed;
}
} // namespace

_PHYSICS::BoundingBox Physics::placeBox(const _PHYSICS::BoundingBox& box,
                                        const _SPRITE::Sprite& sprite) {
    return placeThrough(box, sprite.cachedWorldMatrix(sprite.position));
}

_PHYSICS::BoundingBox Physics::place(const _PHYSICS::BoundingBox& box,
                                     const _SPRITE::Sprite& sprite) const {
    if (lookup_ == BoxLookup::Grid) {
        return placeBox(box, sprite);
    }
    _GRAPHICS::Matrix world;
    sprite.getWorldMatrix(world, sprite.position);
    return placeThrough(box, world);
}

void Physics::step() {
    if (!stepCost_) {
        stepSprites();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    stepSprites();
    stepCost_(std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count());
}

void Physics::stepSprites() {
    for (_SPRITE::Sprite* sprite : sprites) {
        sprite->applyForces();
    }

    const int cameraLeft =
        gGame != nullptr && gGame->mGraphics != nullptr ? gGame->mGraphics->cameraLeft() : 0;
    setScroll(cameraLeft);

    // The weapon moves and collides with the others for this step only.
    _SPRITE::Sprite* weapon = nullptr;
    if (gGame != nullptr && gGame->mPlayer != nullptr) {
        weapon = gGame->mPlayer->getCurrentWeapon();
    }
    if (weapon != nullptr) {
        sprites.push_back(weapon);
    }

    for (int i = 0; i < SUB_STEPS; ++i) {
        for (_SPRITE::Sprite* sprite : sprites) {
            sprite->move(_SPRITE::Sprite::SUB_STEP);
        }
        CollisionResult result;
        collisionPass(result);
    }

    if (weapon != nullptr) {
        sprites.pop_back();
    }
}

// Contacts are delivered as they are found, so a later test sees the moves and removal marks of
// an earlier one.
void Physics::collisionPass(CollisionResult& result) {
    std::vector<_ITEM::Item*>* items = nullptr;
    if (gGame != nullptr && gGame->mItemManager != nullptr) {
        items = &gGame->mItemManager->getItems();
    }
    bounds_.assign(sprites.size(), Bounds{});
    boxTypes_.assign(sprites.size(), BoxTypes{});
    // Stamps of this pass: never 0, the stamp of an entry not yet filled.
    passStamp_ = 1;
    std::size_t index = 0;
    for (auto it = sprites.begin(); it != sprites.end(); ++it, ++index) {
        _SPRITE::Sprite& first = **it;
        if (first.removed) {
            continue;
        }
        testAgainstLevel(first, index, result);
        if (items != nullptr) {
            for (std::size_t i = 0; i < items->size(); ++i) {
                _ITEM::Item* item = (*items)[i];
                testAgainstBox(first, *item, item, result, index);
            }
        }
        if (sprites.size() > 1) {
            std::size_t other = index + 1;
            for (auto jt = std::next(it); jt != sprites.end(); ++jt, ++other) {
                _SPRITE::Sprite& second = **jt;
                if (second.removed) {
                    continue;
                }
                if (lookup_ == BoxLookup::Grid) {
                    const BoxTypes& a = boxTypesOf(first, index, result);
                    const BoxTypes& b = boxTypesOf(second, other, result);
                    if (a.list != nullptr && b.list != nullptr && (a.accepts & b.types) == 0) {
                        continue;
                    }
                }
                testAgainstSprite(first, index, second, other, result);
            }
        }
    }
}

const Physics::Bounds& Physics::boundsOf(const _SPRITE::Sprite& sprite, std::size_t index) {
    // Outside a pass's list (a sprite the list did not hold when the pass began) nothing is kept.
    Bounds& b = index < bounds_.size() ? bounds_[index] : scratchBounds_;
    const std::vector<_PHYSICS::BoundingBox>* list = sprite.getCollisionBoxes();
    const std::size_t size = list != nullptr ? list->size() : 0;
    const _GRAPHICS::Matrix& world = sprite.cachedWorldMatrix(sprite.position);
    if (b.valid && index < bounds_.size() && b.list == list && b.size == size &&
        std::memcmp(&b.world, &world, sizeof world) == 0) {
        return b;
    }
    b.valid = true;
    b.list = list;
    b.size = size;
    b.world = world;
    b.known = size > 0;
    for (std::size_t i = 0; i < size && b.known; ++i) {
        const _PHYSICS::BoundingBox placed = placeBox((*list)[i], sprite);
        const float l = std::min(placed.left(), placed.right());
        const float r = std::max(placed.left(), placed.right());
        const float t = std::min(placed.top(), placed.bottom());
        const float d = std::max(placed.top(), placed.bottom());
        if (!(std::isfinite(l) && std::isfinite(r) && std::isfinite(t) && std::isfinite(d))) {
            b.known = false;
        } else if (i == 0) {
            b.minX = l, b.maxX = r, b.minY = t, b.maxY = d;
        } else {
            b.minX = std::min(b.minX, l), b.maxX = std::max(b.maxX, r);
            b.minY = std::min(b.minY, t), b.maxY = std::max(b.maxY, d);
        }
    }
    return b;
}

const Physics::BoxTypes& Physics::boxTypesOf(const _SPRITE::Sprite& sprite, std::size_t index,
                                             const CollisionResult& result) {
    static BoxTypes unkept;
    BoxTypes& t = index < boxTypes_.size() ? boxTypes_[index] : unkept;
    const unsigned stamp = passStamp_ + result.deliveries;
    if (t.stamp == stamp && index < boxTypes_.size()) {
        return t;
    }
    t.stamp = stamp;
    t.list = sprite.getCollisionBoxes();
    t.accepts = 0;
    t.types = 0;
    if (t.list != nullptr) {
        for (const _PHYSICS::BoundingBox& box : *t.list) {
            if (box.type < static_cast<std::uint32_t>(_PHYSICS::COLLISION_TYPE_COUNT)) {
                t.accepts |= _PHYSICS::FILTER_MASKS[box.type];
            }
            if (box.type < 64) {
                t.types |= std::uint64_t{1} << box.type;
            }
        }
    }
    return t;
}

// True only when no box within a's region can overlap a box within the other: the box-box
// test needs each to reach strictly past the other's near edge on both axes.
bool Physics::apart(const Bounds& a, float minX, float minY, float maxX, float maxY) {
    if (!a.known || !(std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) &&
                      std::isfinite(maxY))) {
        return false;
    }
    return !(a.maxX > minX && maxX > a.minX && a.maxY > minY && maxY > a.minY);
}

const _PHYSICS::BoxGrid* Physics::grid() {
    if (lookup_ != BoxLookup::Grid) {
        return nullptr;
    }
    if (gridStale_ || grid_.boxCount() != boxes.size()) {
        grid_.build(boxes);
        gridStale_ = false;
    }
    return &grid_;
}

bool Physics::candidates(const _SPRITE::Sprite& sprite, std::size_t index, std::size_t from,
                         std::vector<std::size_t>& out) {
    const _PHYSICS::BoxGrid* boxGrid = grid();
    if (boxGrid == nullptr) {
        return false;
    }
    // One region around all of the sprite's placed boxes: a box that misses it misses them all.
    const Bounds& b = boundsOf(sprite, index);
    if (!b.known) {
        return false;
    }
    return boxGrid->query(b.minX, b.minY, b.maxX, b.maxY, from, windowEnd_, out);
}

// The window's boxes in order, as the plain walk tests them, but only those the sprite may
// touch: a test without an overlap records and delivers nothing. A contact that moves or changes
// the sprite looks the rest of the window up afresh from where it stands then.
void Physics::testAgainstLevel(_SPRITE::Sprite& sprite, std::size_t index,
                               CollisionResult& result) {
    std::size_t from = windowBegin_;
    for (;;) {
        // Re-checked against the size: a handler may not shrink the boxes, but a stale window
        // must never read past them.
        if (!candidates(sprite, index, from, candidates_)) {
            for (std::size_t i = from; i < windowEnd_ && i < boxes.size(); ++i) {
                testAgainstBox(sprite, boxes[i], nullptr, result);
            }
            return;
        }
        const std::vector<std::size_t>& found = candidates_;
        const Vector3 position = sprite.position;
        const _GRAPHICS::Matrix world = sprite.cachedWorldMatrix(sprite.position);
        const std::vector<_PHYSICS::BoundingBox>* list = sprite.getCollisionBoxes();
        const std::size_t listSize = list != nullptr ? list->size() : 0;
        const std::size_t end = windowEnd_;
        bool moved = false;
        for (const std::size_t i : found) {
            if (i >= windowEnd_ || i >= boxes.size()) {
                break;
            }
            const unsigned delivered = result.deliveries;
            testAgainstBox(sprite, boxes[i], nullptr, result);
            if (result.deliveries == delivered) {
                continue;
            }
            const std::vector<_PHYSICS::BoundingBox>* nowList = sprite.getCollisionBoxes();
            if (!(sprite.position == position) || nowList != list ||
                (nowList != nullptr ? nowList->size() : 0) != listSize ||
                !(sprite.cachedWorldMatrix(sprite.position) == world) || windowEnd_ != end) {
                from = i + 1;
                moved = true;
                break;
            }
        }
        if (!moved) {
            return;
        }
    }
}

void Physics::testAgainstBox(_SPRITE::Sprite& sprite, const _PHYSICS::BoundingBox& other,
                             _PHYSICS::Collidable* otherOwner, CollisionResult& result,
                             std::size_t index) {
    const std::vector<_PHYSICS::BoundingBox>* list = sprite.getCollisionBoxes();
    if (list == nullptr) {
        return;
    }
    bool near = index == kNoIndex || lookup_ != BoxLookup::Grid;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const _PHYSICS::BoundingBox& box = (*list)[i];
        if (!_PHYSICS::filterAccepts(box.type, other.type)) {
            continue;
        }
        // Before the first placement, while nothing has moved: far apart, no box can touch.
        if (!near) {
            near = true;
            if (apart(boundsOf(sprite, index), std::min(other.left(), other.right()),
                      std::min(other.top(), other.bottom()), std::max(other.left(), other.right()),
                      std::max(other.top(), other.bottom()))) {
                return;
            }
        }
        const _PHYSICS::BoundingBox placed = place(box, sprite);
        other.overlapsBox(placed, result, &sprite, otherOwner);
        result.dispatch();
    }
}

// Only the earlier sprite's filter decides.
void Physics::testAgainstSprite(_SPRITE::Sprite& first, std::size_t firstIndex,
                                _SPRITE::Sprite& second, std::size_t secondIndex,
                                CollisionResult& result) {
    const std::vector<_PHYSICS::BoundingBox>* firstList = first.getCollisionBoxes();
    const std::vector<_PHYSICS::BoundingBox>* secondList = second.getCollisionBoxes();
    if (firstList == nullptr || secondList == nullptr) {
        return;
    }
    bool near = lookup_ != BoxLookup::Grid;
    for (std::size_t i = 0; i < firstList->size(); ++i) {
        const _PHYSICS::BoundingBox& firstBox = (*firstList)[i];
        for (std::size_t j = 0; j < secondList->size(); ++j) {
            const _PHYSICS::BoundingBox& secondBox = (*secondList)[j];
            if (!_PHYSICS::filterAccepts(firstBox.type, secondBox.type)) {
                continue;
            }
            // Before the first placement, while nothing has moved: far apart, no pair can touch.
            if (!near) {
                near = true;
                const Bounds& b = boundsOf(second, secondIndex);
                if (b.known &&
                    apart(boundsOf(first, firstIndex), b.minX, b.minY, b.maxX, b.maxY)) {
                    return;
                }
            }
            const _PHYSICS::BoundingBox placedFirst = place(firstBox, first);
            const _PHYSICS::BoundingBox placedSecond = place(secondBox, second);
            placedSecond.overlapsBox(placedFirst, result, &first, &second);
            result.dispatch();
        }
    }
}

// Only pushes: no handlers run. Each box of the sprite is pushed out of at most one level box.
void Physics::resolveAfterFrameChange(_SPRITE::Sprite& sprite) {
    const std::vector<_PHYSICS::BoundingBox>* list = sprite.getCollisionBoxes();
    if (list == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const _PHYSICS::BoundingBox& box = (*list)[i];
        const _PHYSICS::BoundingBox placed = place(box, sprite);
        const _PHYSICS::BoxGrid* boxGrid = grid();
        const bool looked =
            boxGrid != nullptr &&
            boxGrid->query(std::min(placed.left(), placed.right()),
                           std::min(placed.top(), placed.bottom()),
                           std::max(placed.left(), placed.right()),
                           std::max(placed.top(), placed.bottom()), windowBegin_, windowEnd_,
                           resolveCandidates_);
        // The first box of the window that the placed box overlaps, whichever way it is found.
        const std::size_t count =
            looked ? resolveCandidates_.size() : windowEnd_ - std::min(windowBegin_, windowEnd_);
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t e = looked ? resolveCandidates_[n] : windowBegin_ + n;
            if (e >= boxes.size()) {
                break;
            }
            const _PHYSICS::BoundingBox& level = boxes[e];
            if (!_PHYSICS::filterAccepts(box.type, level.type)) {
                continue;
            }
            if (level.intersects(placed)) {
                sprite.position += level.pushOutBox(placed);
                break;
            }
        }
    }
}
