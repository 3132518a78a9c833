#pragma once

#include <functional>

#include "AI/Boss.h"
#include "AI/CyclingBoss.h"
#include "AIWorld.h"
#include "Physics/CollisionResult.h"

namespace aitest {

// The AI world with the three bosses' definitions: the Mech (one animation and a dying one), the
// Dread (idle, stream, unused, heavy, dying) and the Doctor (standing, walking, two strikes,
// teleport out and in, dying), each animation 2 frames of 100 ms.
class BossWorld : public AIWorld {
protected:
    BossWorld() {
        const std::vector<_PHYSICS::BoundingBox> body{_PHYSICS::BoundingBox(6, 0, 0, 32, 48)};
        define(game.getSpriteDefinition(5), 2, body, 2);
        define(game.getSpriteDefinition(8), 5, body, 2);
        define(game.getSpriteDefinition(15), 7, body, 2);
        define(game.getSpriteDefinition(12), 2, {}, 2); // katana
    }

    // A contact of collision type `type` handed to the boss as a hit.
    void hit(_AI::Enemy& e, void (_PHYSICS::Collidable::*handler)(CollisionResult&)) {
        CollisionResult contact;
        (e.*handler)(contact);
    }

    // A frame with the animations advanced, as the graphics update does.
    void animatedFrame(double ms) {
        frame(ms);
        for (_SPRITE::Sprite* s : game.mSprites) {
            s->advance();
        }
    }

    std::size_t enemyShots() { return spritesOf(4).size(); }

    struct AfterHits {
        std::size_t recorded; // the hits the boss keeps toward its next burst
        float health;
    };
    // A fresh boss put in attack state `state` and hit by `land`: what it kept of the hits. It
    // then leaves the game, so that the next state starts from a fresh one.
    AfterHits hitInState(_AI::CyclingBoss* boss, int state,
                         const std::function<void(_AI::CyclingBoss&)>& land) {
        boss->setAttackState(state);
        land(*boss);
        const AfterHits after{boss->hitTimes.size(), boss->getHealth()};
        ai.removeEnemy(boss);
        game.applySpriteChanges();
        frame();
        return after;
    }
};

} // namespace aitest
