#pragma once

#include <array>

#include "Physics/CollisionTypes.h"

class CollisionResult;

namespace _PHYSICS {

// Receiver of contacts. `collide` orients a contact to this object and runs the handler chosen
// by the other shape's collision type; every handler does nothing here. The declaration order
// of the handlers is the order subclasses override against.
class Collidable {
public:
    using Handler = void (Collidable::*)(CollisionResult&);

    Collidable();
    Collidable(const Collidable& other);
    Collidable& operator=(const Collidable& other);
    virtual ~Collidable() = default;

    virtual void onType0(CollisionResult& contact);
    virtual void onType1(CollisionResult& contact);
    virtual void onType11(CollisionResult& contact);
    virtual void onType2(CollisionResult& contact);
    virtual void onType3(CollisionResult& contact);
    virtual void onType4(CollisionResult& contact);
    virtual void onType5(CollisionResult& contact);
    virtual void onType6(CollisionResult& contact);
    virtual void onType7(CollisionResult& contact);
    virtual void onType8(CollisionResult& contact);
    // Reached by no collision type.
    virtual void onSpare(CollisionResult& contact);
    virtual void onType10(CollisionResult& contact);
    virtual void onType12(CollisionResult& contact);
    virtual void onType13(CollisionResult& contact);
    virtual void onType14(CollisionResult& contact);
    virtual void onType15(CollisionResult& contact);
    virtual void onType16(CollisionResult& contact);
    virtual void onType20(CollisionResult& contact);
    virtual void onType21(CollisionResult& contact);
    virtual void onType22(CollisionResult& contact);
    virtual void onType23(CollisionResult& contact);
    virtual void onType24(CollisionResult& contact);
    virtual void onType25(CollisionResult& contact);
    virtual void onType26(CollisionResult& contact);
    virtual void onType27(CollisionResult& contact);
    virtual void onType28(CollisionResult& contact);
    virtual void onType29(CollisionResult& contact);
    virtual void onType31(CollisionResult& contact);
    virtual void onType30(CollisionResult& contact);
    virtual void onType32(CollisionResult& contact);
    virtual void onType33(CollisionResult& contact);
    virtual void onType34(CollisionResult& contact);
    virtual void onType35(CollisionResult& contact);
    virtual void onType37(CollisionResult& contact);
    virtual void onType36(CollisionResult& contact);
    virtual void onType39(CollisionResult& contact);
    virtual void collide(CollisionResult& contact);

    // Makes shape A and owner A this object's, swapping and negating the normal if needed.
    void orient(CollisionResult& contact);
    // The handler for a collision type, or null.
    Handler handlerFor(std::uint32_t type) const;

protected:
    std::array<Handler, COLLISION_TYPE_COUNT> handlers;

private:
    void fillHandlers();
};

} // namespace _PHYSICS
