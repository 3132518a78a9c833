/*
 * Follows a recorded contact from its two shapes to the handlers of the objects that own them. A
 * contact holds an A side and a B side; dispatch passes it to both owners, and each owner's
 * collide turns it so that its own shape is A, then picks a handler by the type of shape B.
 * Logging receivers make the chosen handler and the orientation visible. The filter that decides
 * which pairs of types are tested at all, and the items that react to a contact, are checked on
 * top of this.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Graphics/Image.h"
#include "Graphics/Tile.h"
#include "Item/Item.h"
#include "Physics/BoundingBox.h"
#include "Physics/Collidable.h"
#include "Physics/CollisionResult.h"
#include "Physics/CollisionTypes.h"

namespace {

using _PHYSICS::BoundingBox;

// Logs which handler ran and how the contact looked to it.
struct Receiver : _PHYSICS::Collidable {
    struct Call {
        int handler;
        std::uint32_t mine;
        std::uint32_t other;
        Vector3 normal;
    };
    std::vector<Call> calls;

    // Copies the values out at once, because the same contact is swapped in place when the other
    // owner handles it.
    void log(int handler, CollisionResult& c) {
        calls.push_back({handler, c.shapeA->type, c.shapeB->type, c.normal});
    }
    void onType0(CollisionResult& c) override { log(0, c); }
    void onType3(CollisionResult& c) override { log(3, c); }
    void onType11(CollisionResult& c) override { log(11, c); }
    void onType30(CollisionResult& c) override { log(30, c); }
    void onType31(CollisionResult& c) override { log(31, c); }
    void onType36(CollisionResult& c) override { log(36, c); }
    void onType37(CollisionResult& c) override { log(37, c); }
    void onSpare(CollisionResult& c) override { log(-1, c); }
};

TEST(CollisionDispatchTest, CollideOrientsTheContactToTheReceiver) {
    Receiver body;
    Receiver wall;
    CollisionResult contact;
    const Vector3 up(0, -1, 0);
    contact.record(BoundingBox(3, 0, 0, 1, 1), BoundingBox(0, 0, 0, 1, 1), &body, &wall, &up, 1);

    body.collide(contact); // already oriented: no swap
    ASSERT_EQ(body.calls.size(), 1u);
    EXPECT_EQ(body.calls[0].handler, 0);
    EXPECT_EQ(body.calls[0].normal, up);

    // The wall is owner B at this point, so collide exchanges shapes and owners and negates the
    // normal before choosing the handler. The swap stays in the contact, which is why ownerA is
    // the wall afterwards.
    wall.collide(contact);
    ASSERT_EQ(wall.calls.size(), 1u);
    EXPECT_EQ(wall.calls[0].handler, 3);
    EXPECT_EQ(wall.calls[0].mine, 0u);
    EXPECT_EQ(wall.calls[0].normal, Vector3(0, 1, 0));
    EXPECT_EQ(contact.ownerA, &wall);

    body.collide(contact); // swaps back
    ASSERT_EQ(body.calls.size(), 2u);
    EXPECT_EQ(body.calls[1].mine, 3u);
    EXPECT_EQ(body.calls[1].normal, up);
}

TEST(CollisionDispatchTest, DispatchLetsOwnerBReactFirstThenOwnerA) {
    Receiver a;
    Receiver b;
    CollisionResult contact;
    contact.record(BoundingBox(3, 0, 0, 1, 1), BoundingBox(0, 0, 0, 1, 1), &a, &b, nullptr, 1);
    contact.dispatch();
    ASSERT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(b.calls[0].handler, 3);
    ASSERT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(a.calls[0].handler, 0);
    // Two contacts of the same type run the handler twice.
    contact.record(BoundingBox(3, 0, 0, 1, 1), BoundingBox(0, 0, 0, 1, 1), &a, nullptr, nullptr, 1);
    // Recording at the equal time 1 replaced the old contact and cleared its handled flag;
    // otherwise this dispatch would deliver nothing. The null owner B is passed over.
    contact.dispatch();
    EXPECT_EQ(a.calls.size(), 2u);
}

TEST(CollisionDispatchTest, HandlerTableMapsTypesToTheirHandlers) {
    const struct {
        std::uint32_t type;
        int handler; // -2: no handler runs
    } cases[] = {{0, 0},  {3, 3},   {11, 11}, {30, 30}, {31, 31}, {36, 36}, {37, 37},
                 {9, -2}, {17, -2}, {18, -2}, {19, -2}, {38, -2}, {40, -2}, {1000, -2}};
    for (const auto& c : cases) {
        Receiver r;
        CollisionResult contact;
        contact.record(BoundingBox(3, 0, 0, 1, 1), BoundingBox(c.type, 0, 0, 1, 1), &r, nullptr,
                       nullptr, 1);
        r.collide(contact);
        if (c.handler == -2) {
            // An empty log means that no handler overridden in Receiver ran, not even onSpare.
            // Type 1000 shows that a number far beyond the others in the table is accepted too.
            EXPECT_TRUE(r.calls.empty()) << c.type;
        } else {
            ASSERT_EQ(r.calls.size(), 1u) << c.type;
            EXPECT_EQ(r.calls[0].handler, c.handler) << c.type;
        }
    }
}

TEST(CollisionDispatchTest, FilterMasks) {
    using _PHYSICS::filterAccepts;
    // The filter is one-sided: the first type is the one that looks for contacts, so 3 tests
    // against 0 and 10 while 0 and 10 do not test against 3. Type 39 needs a mask wider than 32
    // bits, and 63 and 64 lie on either side of the width of a 64-bit one, where a plain shift
    // would be undefined.
    const struct {
        std::uint32_t type, other;
        bool tested;
    } cases[] = {
        {3, 0, true},   {3, 1, false},  {3, 2, true},   {3, 9, false},  {3, 10, true},
        {3, 21, false}, {3, 39, true},  {9, 1, true},   {9, 2, true},   {9, 0, false},
        {4, 6, true},   {4, 8, true},   {4, 7, false},  {6, 20, true},  {20, 10, true},
        {23, 6, true},  {23, 8, false}, {24, 3, true},  {24, 0, false}, {30, 11, true},
        {0, 3, false},  {10, 3, false}, {39, 3, false}, {40, 3, false}, {3, 63, false},
        {3, 64, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filterAccepts(c.type, c.other), c.tested) << c.type << " vs " << c.other;
    }
}

// An item that counts its effect.
struct CountingItem : _ITEM::Item {
    using Item::Item;
    int applied = 0;
    // Reached through the item's own contact handling, so the count shows how often a touch took
    // effect.
    void apply(CollisionResult&) override { ++applied; }
};

TEST(CollisionDispatchTest, ItemIsCollectedOnceAndOnlyByThePlayerBody) {
    const _GRAPHICS::Image image(0, 0, 16, 16, nullptr);
    CountingItem item(BoundingBox(10, 50, 50, 16, 16), _GRAPHICS::Tile(50, 50, &image));
    Receiver toucher;

    CollisionResult shot;
    shot.record(BoundingBox(4, 50, 50, 4, 4), item.box(), &toucher, &item, nullptr, 1);
    shot.dispatch();
    EXPECT_TRUE(item.visible);
    EXPECT_EQ(item.applied, 0);

    for (int box = 0; box < 2; ++box) {
        // A new contact for each box, so the handled flag cannot be what stops the second effect:
        // the item itself has to remember that it was collected.
        CollisionResult body;
        body.record(BoundingBox(3, 50, 50 + box, 4, 4), item.box(), &toucher, &item, nullptr, 1);
        body.dispatch();
    }
    EXPECT_FALSE(item.visible);
    EXPECT_EQ(item.applied, 1);
    // On the toucher's side the item's type selects the empty default handler.
    EXPECT_TRUE(toucher.calls.empty());
}

TEST(CollisionDispatchTest, ItemCopyKeepsBoxTileAndVisibility) {
    const _GRAPHICS::Image image(0, 0, 16, 16, nullptr);
    CountingItem item(BoundingBox(12, 5, 6, 16, 8), _GRAPHICS::Tile(5, 6, &image));
    // A new item is visible, so the flag is changed first to tell a copied value from a default
    // one.
    item.visible = false;
    const _ITEM::Item copy(item);
    EXPECT_EQ(copy.box().type, 12u);
    EXPECT_EQ(copy.box().position, Vector3(5, 6, 0));
    EXPECT_EQ(copy.tile().getImage(), &image);
    EXPECT_FALSE(copy.visible);
    // A plain Item has no clone of its own and returns null; a concrete kind has to override
    // cloneItem to be copied through a base pointer.
    EXPECT_EQ(copy.cloneItem(), nullptr);
}

} // namespace
