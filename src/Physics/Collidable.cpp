/*
 * Delivers a contact to one of its owners by calling the handler that matches the other shape's
 * type. `collide` first orients the record so that side A is this object, then looks up side B's
 * type in the `handlers` table. The entries point to virtual methods, so a table filled in this
 * base class still reaches a subclass's overrides. The record is changed in place, so the second
 * owner to receive it sees what the first left.
 */
#include "Physics/Collidable.h"

#include <utility>

#include "Physics/CollisionResult.h"

namespace _PHYSICS {

Collidable::Collidable() {
    fillHandlers();
}

// Takes nothing from the source: the copy gets a freshly filled table, even if the source's
// entries were changed.
Collidable::Collidable(const Collidable&) {
    fillHandlers();
}

Collidable& Collidable::operator=(const Collidable&) {
    return *this;
}

// Types 9, 17, 18, 19 and 38 have no reaction.
void Collidable::fillHandlers() {
    // The position in the list is the collision type, so the null entries must stay: dropping the
    // one at 9 would send type 10 to onType11.
    handlers = {
        &Collidable::onType0,
        &Collidable::onType1,
        &Collidable::onType2,
        &Collidable::onType3,
        &Collidable::onType4,
        &Collidable::onType5,
        &Collidable::onType6,
        &Collidable::onType7,
        &Collidable::onType8,
        nullptr,
        &Collidable::onType10,
        &Collidable::onType11,
        &Collidable::onType12,
        &Collidable::onType13,
        &Collidable::onType14,
        &Collidable::onType15,
        &Collidable::onType16,
        nullptr,
        nullptr,
        nullptr,
        &Collidable::onType20,
        &Collidable::onType21,
        &Collidable::onType22,
        &Collidable::onType23,
        &Collidable::onType24,
        &Collidable::onType25,
        &Collidable::onType26,
        &Collidable::onType27,
        &Collidable::onType28,
        &Collidable::onType29,
        &Collidable::onType30,
        &Collidable::onType31,
        &Collidable::onType32,
        &Collidable::onType33,
        &Collidable::onType34,
        &Collidable::onType35,
        &Collidable::onType36,
        &Collidable::onType37,
        nullptr,
        &Collidable::onType39,
    };
}

// Empty rather than pure virtual, so a subclass overrides only the types it reacts to.
void Collidable::onType0(CollisionResult&) {}
void Collidable::onType1(CollisionResult&) {}
void Collidable::onType11(CollisionResult&) {}
void Collidable::onType2(CollisionResult&) {}
void Collidable::onType3(CollisionResult&) {}
void Collidable::onType4(CollisionResult&) {}
void Collidable::onType5(CollisionResult&) {}
void Collidable::onType6(CollisionResult&) {}
void Collidable::onType7(CollisionResult&) {}
void Collidable::onType8(CollisionResult&) {}
void Collidable::onSpare(CollisionResult&) {}
void Collidable::onType10(CollisionResult&) {}
void Collidable::onType12(CollisionResult&) {}
void Collidable::onType13(CollisionResult&) {}
void Collidable::onType14(CollisionResult&) {}
void Collidable::onType15(CollisionResult&) {}
void Collidable::onType16(CollisionResult&) {}
void Collidable::onType20(CollisionResult&) {}
void Collidable::onType21(CollisionResult&) {}
void Collidable::onType22(CollisionResult&) {}
void Collidable::onType23(CollisionResult&) {}
void Collidable::onType24(CollisionResult&) {}
void Collidable::onType25(CollisionResult&) {}
void Collidable::onType26(CollisionResult&) {}
void Collidable::onType27(CollisionResult&) {}
void Collidable::onType28(CollisionResult&) {}
void Collidable::onType29(CollisionResult&) {}
void Collidable::onType31(CollisionResult&) {}
void Collidable::onType30(CollisionResult&) {}
void Collidable::onType32(CollisionResult&) {}
void Collidable::onType33(CollisionResult&) {}
void Collidable::onType34(CollisionResult&) {}
void Collidable::onType35(CollisionResult&) {}
void Collidable::onType37(CollisionResult&) {}
void Collidable::onType36(CollisionResult&) {}
void Collidable::onType39(CollisionResult&) {}

// Expects this object to be one of the two owners, since a stranger would trigger the swap too. A
// normal of (1, 0, 0) stored for owner A reads (-1, 0, 0) when owner B receives it.
void Collidable::orient(CollisionResult& contact) {
    if (contact.ownerA == this) {
        return;
    }
    std::swap(contact.shapeA, contact.shapeB);
    std::swap(contact.ownerA, contact.ownerB);
    contact.normal = -contact.normal;
}

// Types past the end of the table give null, the same as types with no reaction.
Collidable::Handler Collidable::handlerFor(std::uint32_t type) const {
    return type < handlers.size() ? handlers[type] : nullptr;
}

void Collidable::collide(CollisionResult& contact) {
    orient(contact);
    // A result that has recorded no contact has null shapes.
    if (!contact.shapeB) {
        return;
    }
    if (Handler handler = handlerFor(contact.shapeB->type)) {
        (this->*handler)(contact);
    }
}

} // namespace _PHYSICS
