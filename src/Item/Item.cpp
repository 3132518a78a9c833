/*
 * Ties a collision box, a picture and a contact receiver into one pickup. A contact enters through
 * collide, which hides the item and then runs the derived class's apply.
 */
#include "Item/Item.h"

#include "Physics/CollisionResult.h"
#include "Physics/CollisionTypes.h"

namespace _ITEM {

Item::Item(const _PHYSICS::BoundingBox& box, const _GRAPHICS::Tile& tile)
    : BoundingBox(box), Tile(tile), Collidable() {
    visible = true;
}

Item::Item(const Item& other) : BoundingBox(other), Tile(other), Collidable(other) {}

Item::~Item() = default;

// Both bases hold a position of their own; writing just one would draw the item away from where it
// is collected.
void Item::setPosition(float x, float y) {
    _GRAPHICS::Tile::setPosition(x, y);
    _PHYSICS::BoundingBox::position = Vector3(x, y, 0.0f);
}

void Item::apply(CollisionResult&) {}

Item* Item::cloneItem() const {
    return nullptr;
}

// Visibility is tested first, so several boxes touching in one step collect the item once.
void Item::collide(CollisionResult& contact) {
    if (!visible) {
        return;
    }
    orient(contact);
    if (contact.shapeB && contact.shapeB->type == _PHYSICS::TYPE_PLAYER_BODY) {
        visible = false;
        apply(contact);
    }
}

} // namespace _ITEM
