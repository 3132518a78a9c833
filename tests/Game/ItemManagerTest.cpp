#include <gtest/gtest.h>

#include <sstream>

#include "Game/ItemManager.h"
#include "Item/Pickups.h"
#include "Player/PlayerFixture.h"

namespace {

using playertest::PlayerWorld;

const std::string kThreeTypes = SKARNVEIL_TEST_DATA "/player/items/three.items";

class ItemManagerTest : public PlayerWorld {
protected:
    void place(const std::string& section) {
        std::istringstream in(section);
        items.placeItems(in);
    }
};

// Codes 10, 11 and 17: a health pickup, an empty entry that keeps the later index, a god
// pickup. Each record's picture is appended after the images already there.
TEST_F(ItemManagerTest, TypesComeFromTheFileWithTheirPicturesAppended) {
    graphics().levelImages.clear();
    graphics().levelImages.emplace_back();
    graphics().levelImages.emplace_back(0, 0, 32, 32, &graphics().levelTexture);
    const _GRAPHICS::Image* tileImage = &graphics().levelImages[1];

    items.loadItemTypes(kThreeTypes);
    const auto& types = items.getItemTypes();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_NE(dynamic_cast<_ITEM::HealthPickup*>(types[0]), nullptr);
    EXPECT_EQ(types[1], nullptr);
    EXPECT_NE(dynamic_cast<_ITEM::GodPickup*>(types[2]), nullptr);

    ASSERT_EQ(graphics().levelImages.size(), 5u) << "one image per record, the empty one too";
    EXPECT_EQ(&graphics().levelImages[1], tileImage) << "the tiles' images stay where they are";
    const _ITEM::Item& health = *types[0];
    ASSERT_EQ(health.getImage(), &graphics().levelImages[2]);
    EXPECT_EQ(*health.getImage(), _GRAPHICS::Image(100, 200, 116, 216, &graphics().levelTexture));
    EXPECT_EQ(health.box().width, 16.0f);
    EXPECT_EQ(health.box().height, 16.0f);
    EXPECT_EQ(health.box().type, 10u);
    EXPECT_EQ(health.box().position, Vector3(0, 0, 0));

    items.loadItemTypes("no such file.items");
    EXPECT_TRUE(items.getItemTypes().empty());
}

// Missing, empty or out-of-range types are skipped; the others become separate copies.
TEST_F(ItemManagerTest, PlacementsMakeIndependentCopiesAndSkipWhatNamesNoType) {
    items.loadItemTypes(kThreeTypes);
    place("0 150 380\n1 10 10\n0 400 300\n7 10 10\n4294967295 5 5\n2 600 100\n_\n");
    auto& placed = items.getItems();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_NE(placed[0], placed[1]);
    EXPECT_NE(placed[0], items.getItemTypes()[0]);
    EXPECT_EQ(placed[0]->box().position, Vector3(150, 380, 0));
    EXPECT_EQ(placed[0]->tile().position, Vector3(150, 380, 0));
    EXPECT_EQ(placed[1]->box().position, Vector3(400, 300, 0));
    EXPECT_NE(dynamic_cast<_ITEM::GodPickup*>(placed[2]), nullptr);
    EXPECT_EQ(items.getItemTypes()[0]->box().position, Vector3(0, 0, 0)) << "types stay put";
    EXPECT_EQ(items.liveItemCount(), 3);
    placed[0]->visible = false;
    EXPECT_EQ(items.liveItemCount(), 2);
}

// Holding the level key rebuilds the items on every pass: nothing leaks and nothing is freed
// while the list handed out before the rebuild might still be walked.
TEST_F(ItemManagerTest, RebuildsFreeWhatTheyReplaceWithoutDanglingTheLastList) {
    for (int load = 0; load < 5; ++load) {
        items.loadItemTypes(kThreeTypes);
        place("0 150 380\n2 200 380\n_\n");
    }
    const std::vector<_ITEM::Item*> before = items.getItems();
    items.loadItemTypes(kThreeTypes);
    place("_\n");
    EXPECT_TRUE(items.getItems().empty());
    EXPECT_TRUE(before[0]->isVisible()) << "the replaced items are still readable";
}

} // namespace
