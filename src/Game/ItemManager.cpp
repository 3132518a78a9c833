/*
 * Builds one prototype per record of the item-type file, then clones prototypes into the level's
 * placed items. loadItemTypes has to run before placeItems, because a placement names its type by
 * index into mItemTypes. Both public lists hold plain pointers, while parallel lists of unique_ptr
 * own the objects. On a rebuild the owned list moves to a retired list, which keeps the replaced
 * objects alive for one more rebuild.
 */
#include "Game/ItemManager.h"

#include "Game/Game.h"
#include "Graphics/Graphics.h"
#include "Item/Item.h"
#include "Item/Pickups.h"
#include "Physics/BoundingBox.h"
#include "Physics/CollisionTypes.h"

ItemManager::ItemManager() = default;
ItemManager::~ItemManager() = default;

void ItemManager::loadItemTypes(const std::string& fileName) {
    mItemTypes.clear();
    // This assignment frees the batch retired by the rebuild before; the batch now being replaced
    // stays alive.
    retiredTypes_ = std::move(ownedTypes_);
    ownedTypes_.clear();
    typeRecords_ = readItemTypes(fileName);
    for (const ItemTypeRecord& r : typeRecords_) {
        _ITEM::Item* item = createItem(r.collisionType, r.x, r.y, r.width, r.height);
        if (item != nullptr) {
            ownedTypes_.emplace_back(item);
        }
        // A null is stored as well, so that positions match the records: if record 2 has an
        // unknown code, record 3 is still found at index 3.
        mItemTypes.push_back(item);
    }
}

// The caller takes ownership of the returned pointer. Without graphics the item is still built,
// with a null image.
_ITEM::Item* ItemManager::createItem(unsigned typeCode, int x, int y, int width, int height) {
    const _GRAPHICS::Image* image = nullptr;
    if (gGame != nullptr && gGame->mGraphics != nullptr) {
        // The image is given by its corners: x 64 with width 32 makes a right edge of 96.
        image = gGame->mGraphics->addLevelImage(x, y, x + width, y + height);
    }
    const _GRAPHICS::Tile tile(x, y, image);
    const _PHYSICS::BoundingBox box(typeCode, 0, 0, width, height);
    const _ITEM::Item base(box, tile);
    switch (typeCode) {
    case _PHYSICS::TYPE_HEALTH_PICKUP:
        return new _ITEM::HealthPickup(base);
    case _PHYSICS::TYPE_PISTOL_PICKUP:
        return new _ITEM::PistolPickup(base);
    case _PHYSICS::TYPE_AUTOMATIC_PICKUP:
        return new _ITEM::AutomaticPickup(base);
    case _PHYSICS::TYPE_SPREAD_SHOT_PICKUP:
        return new _ITEM::SpreadShotPickup(base);
    case _PHYSICS::TYPE_EMP_PICKUP:
        return new _ITEM::EmpPickup(base);
    case _PHYSICS::TYPE_GOD_PICKUP:
        return new _ITEM::GodPickup(base);
    default:
        return nullptr;
    }
}

void ItemManager::placeItems(std::istream& in) {
    mItems.clear();
    retiredItems_ = std::move(ownedItems_);
    ownedItems_.clear();
    placementRecords_ = readItemPlacements(in);
    for (const ItemPlacement& p : placementRecords_) {
        // The index comes unchecked from the level file, so the range test must come before the
        // lookup.
        if (p.shallowItemRef >= mItemTypes.size() || mItemTypes[p.shallowItemRef] == nullptr) {
            continue;
        }
        _ITEM::Item* copy = mItemTypes[p.shallowItemRef]->cloneItem();
        if (copy == nullptr) {
            continue;
        }
        copy->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
        ownedItems_.emplace_back(copy);
        mItems.push_back(copy);
    }
}

int ItemManager::liveItemCount() const {
    int count = 0;
    for (const _ITEM::Item* item : mItems) {
        // The list can hold items that are no longer visible, so its size is not the live count.
        if (item != nullptr && item->isVisible()) {
            ++count;
        }
    }
    return count;
}
