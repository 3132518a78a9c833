#pragma once

#include "AI/Bullet.h"

namespace _AI {

// The EMP gun's charged shot: passes through walls, floors and bodies alike and goes only when
// it leaves the screen. The receivers' own handlers decide what it does to them.
class EmpBullet : public Bullet {
public:
    // Made from a plain bullet, which serves only as a template. Its picture starts unmirrored
    // and turns to face left when it flies left.
    explicit EmpBullet(const Bullet& bullet);

    void onType0(CollisionResult&) override {}
    void onType1(CollisionResult&) override {}
    void onType3(CollisionResult&) override {}
    void onType6(CollisionResult&) override {}
    void onType11(CollisionResult&) override {}
};

} // namespace _AI
