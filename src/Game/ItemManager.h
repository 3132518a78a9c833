#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "Content/ItemTypesFileReader.h"
#include "Content/LevelFileReader.h"

namespace _ITEM {
class Item;
}

// The pickups of the current level: the item types of its item-type file and the placed copies.
// The manager owns every item it builds. A rebuild does not free the items it replaces at once:
// they are kept until the next rebuild, so a caller still holding the old list while a level
// loads never meets a freed item.
class ItemManager {
public:
    ItemManager();
    ~ItemManager();
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    // Replaces the item types with those of the file; a missing file gives none.
    void loadItemTypes(const std::string& fileName);
    // A new item of the kind named by the type code, its picture taken from the level's tile
    // sheet; none for a code that names no pickup.
    _ITEM::Item* createItem(unsigned typeCode, int x, int y, int width, int height);
    // Replaces the placed items with one copy of its type per placement of the section. A
    // placement naming a missing or empty type is skipped.
    void placeItems(std::istream& in);

    std::vector<_ITEM::Item*>& getItems() { return mItems; }
    const std::vector<_ITEM::Item*>& getItemTypes() const { return mItemTypes; }
    const std::vector<ItemTypeRecord>& itemTypeRecords() const { return typeRecords_; }
    const std::vector<ItemPlacement>& placementRecords() const { return placementRecords_; }
    // Placed items not yet collected.
    int liveItemCount() const;

private:
    using Owned = std::vector<std::unique_ptr<_ITEM::Item>>;

    std::vector<_ITEM::Item*> mItems;
    std::vector<_ITEM::Item*> mItemTypes;
    std::vector<ItemTypeRecord> typeRecords_;
    std::vector<ItemPlacement> placementRecords_;
    Owned ownedItems_, ownedTypes_;
    Owned retiredItems_, retiredTypes_;
};
