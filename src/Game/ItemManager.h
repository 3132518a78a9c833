#pragma once

#include <istream>
#include <string>
#include <vector>

#include "Game/ItemTypesFileReader.h"
#include "Game/LevelFileReader.h"

namespace _ITEM {
class Item;
}

// The pickups of the current level: the item types of its item-type file and the placed copies.
// The item types and placements are read in full; building the pickups from them comes with the
// pickups themselves, so for now no item is placed.
class ItemManager {
public:
    ItemManager() = default;
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    void loadItemTypes(const std::string& fileName);
    void placeItems(std::istream& in);

    std::vector<_ITEM::Item*>& getItems() { return mItems; }
    const std::vector<ItemTypeRecord>& itemTypeRecords() const { return typeRecords_; }
    const std::vector<ItemPlacement>& placementRecords() const { return placementRecords_; }

private:
    std::vector<_ITEM::Item*> mItems;
    std::vector<_ITEM::Item*> mItemTypes;
    std::vector<ItemTypeRecord> typeRecords_;
    std::vector<ItemPlacement> placementRecords_;
};
