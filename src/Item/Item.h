#pragma once

#include "Graphics/Tile.h"
#include "Physics/BoundingBox.h"
#include "Physics/Collidable.h"

namespace _ITEM {

// A pickup lying in the level: its collision box, its picture and a contact receiver. The
// tile's visibility doubles as "still to be collected".
class Item : public _PHYSICS::BoundingBox, public _GRAPHICS::Tile, public _PHYSICS::Collidable {
public:
    Item(const _PHYSICS::BoundingBox& box, const _GRAPHICS::Tile& tile);
    Item(const Item& other);
    Item& operator=(const Item&) = delete;
    ~Item() override;

    // The pickup's effect on the player; nothing here.
    virtual void apply(CollisionResult& contact);
    // A heap copy of the same kind at the same place; the base has none.
    virtual Item* cloneItem() const;

    // Collected once, by the player's body only: hides the item, then applies it.
    void collide(CollisionResult& contact) override;

    // Moves the picture and the box together.
    void setPosition(float x, float y);

    _PHYSICS::BoundingBox& box() { return *this; }
    const _PHYSICS::BoundingBox& box() const { return *this; }
    _GRAPHICS::Tile& tile() { return *this; }
    const _GRAPHICS::Tile& tile() const { return *this; }
};

} // namespace _ITEM
