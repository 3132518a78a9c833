#include "Game/ItemManager.h"

void ItemManager::loadItemTypes(const std::string& fileName) {
    mItemTypes.clear();
    typeRecords_ = readItemTypes(fileName);
}

void ItemManager::placeItems(std::istream& in) {
    mItems.clear();
    placementRecords_ = readItemPlacements(in);
}
