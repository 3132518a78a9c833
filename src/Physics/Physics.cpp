#include "Physics/Physics.h"

#include <algorithm>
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

// Boxes enter and leave by their left edge alone. The end never passes the final box, so that
// box never takes part in collisions.
void Physics::moveWindow(int delta) {
    if (boxes.empty()) {
        return;
    }
    const std::size_t last = boxes.size() - 1;
    const int windowLeft = scroll - margin;
    const int windowRight = scroll + margin + SCREEN_WIDTH;
    if (delta >= 0) {
        while (windowBegin_ < last && key(windowBegin_) <= windowLeft) {
            ++windowBegin_;
        }
        while (windowEnd_ < last && key(windowEnd_) <= windowRight) {
            ++windowEnd_;
        }
    } else {
        while (windowBegin_ > 0 && key(windowBegin_) >= windowLeft) {
            --windowBegin_;
        }
        while (windowEnd_ > 0 && key(windowEnd_) >= windowRight) {
            --windowEnd_;
        }
    }
}

_PHYSICS::BoundingBox Physics::placeBox(const _PHYSICS::BoundingBox& box,
                                        const _SPRITE::Sprite& sprite) {
    const _GRAPHICS::Matrix& world = sprite.cachedWorldMatrix(sprite.position);
    // The corner is the bottom row of translation(box) x world. Only its x and y are kept, so
    // only they are summed, term by term in the order the full product sums them: the same
    // floats, at a fraction of the cost of this, the busiest step of every collision test.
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

void Physics::step() {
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
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
        _SPRITE::Sprite& first = **it;
        if (first.removed) {
            continue;
        }
        testAgainstLevel(first, result);
        if (items != nullptr) {
            for (std::size_t i = 0; i < items->size(); ++i) {
                _ITEM::Item* item = (*items)[i];
                testAgainstBox(first, *item, item, result);
            }
        }
        if (sprites.size() > 1) {
            for (auto jt = std::next(it); jt != sprites.end(); ++jt) {
                _SPRITE::Sprite& second = **jt;
                if (!second.removed) {
                    testAgainstSprite(first, second, result);
                }
            }
        }
    }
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

bool Physics::candidates(const _SPRITE::Sprite& sprite, std::size_t from,
                         std::vector<std::size_t>& out) {
    const _PHYSICS::BoxGrid* boxGrid = grid();
    const std::vector<_PHYSICS::BoundingBox>* list = sprite.getCollisionBoxes();
    if (boxGrid == nullptr || list == nullptr || list->empty()) {
        return false;
    }
    // One region around all of the sprite's placed boxes: a box that misses it misses them all.
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const _PHYSICS::BoundingBox placed = placeBox((*list)[i], sprite);
        const float l = std::min(placed.left(), placed.right());
        const float r = std::max(placed.left(), placed.right());
        const float t = std::min(placed.top(), placed.bottom());
        const float b = std::max(placed.top(), placed.bottom());
        if (i == 0) {
            left = l, right = r, top = t, bottom = b;
        } else {
            left = std::min(left, l), right = std::max(right, r);
            top = std::min(top, t), bottom = std::max(bottom, b);
        }
    }
    return boxGrid->query(left, top, right, bottom, from, windowEnd_, out);
}

// The window's boxes in order, as the plain walk tests them, but only those the sprite may
// touch: a test without an overlap records and delivers nothing. A contact that moves or changes
// the sprite looks the rest of the window up afresh from where it stands then.
void Physics::testAgainstLevel(_SPRITE::Sprite& sprite, CollisionResult& result) {
    std::size_t from = windowBegin_;
    for (;;) {
        // Re-checked against the size: a handler may not shrink the boxes, but a stale window
        // must never read past them.
        if (!candidates(sprite, from, candidates_)) {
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
                             _PHYSICS::Collidable* otherOwner, CollisionResult& result) {
    const std::vector<_PHYSICS::BoundingBox>* list = sprite.getCollisionBoxes();
    if (list == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const _PHYSICS::BoundingBox& box = (*list)[i];
        if (!_PHYSICS::filterAccepts(box.type, other.type)) {
            continue;
        }
        const _PHYSICS::BoundingBox placed = placeBox(box, sprite);
        other.overlapsBox(placed, result, &sprite, otherOwner);
        result.dispatch();
    }
}

// Only the earlier sprite's filter decides.
void Physics::testAgainstSprite(_SPRITE::Sprite& first, _SPRITE::Sprite& second,
                                CollisionResult& result) {
    const std::vector<_PHYSICS::BoundingBox>* firstList = first.getCollisionBoxes();
    const std::vector<_PHYSICS::BoundingBox>* secondList = second.getCollisionBoxes();
    if (firstList == nullptr || secondList == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < firstList->size(); ++i) {
        const _PHYSICS::BoundingBox& firstBox = (*firstList)[i];
        for (std::size_t j = 0; j < secondList->size(); ++j) {
            const _PHYSICS::BoundingBox& secondBox = (*secondList)[j];
            if (!_PHYSICS::filterAccepts(firstBox.type, secondBox.type)) {
                continue;
            }
            const _PHYSICS::BoundingBox placedFirst = placeBox(firstBox, first);
            const _PHYSICS::BoundingBox placedSecond = placeBox(secondBox, second);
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
        const _PHYSICS::BoundingBox placed = placeBox(box, sprite);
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
