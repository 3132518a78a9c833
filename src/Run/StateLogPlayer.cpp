#include "Game/Game.h"
#include "Game/ItemManager.h"
#include "Run/StateLogFields.h"
#include "Player/Player.h"

// Player position and velocity, health, score, jump count, current weapon slot (-1 without a
// player) with its ammunition, invulnerability, and the pickups still lying in the level.
void appendPlayerFields(std::string& line, const Game& game) {
    const _PLAYER::Player* player = game.mPlayer;
    const Vector3 p = player != nullptr ? player->position : Vector3();
    const Vector3 v = player != nullptr ? player->velocity : Vector3();
    appendLogField(line, "px", "%.2f", static_cast<double>(p.x));
    appendLogField(line, "py", "%.2f", static_cast<double>(p.y));
    appendLogField(line, "vx", "%.2f", static_cast<double>(v.x));
    appendLogField(line, "vy", "%.2f", static_cast<double>(v.y));
    appendLogField(line, "health", "%.2f",
                   player != nullptr ? static_cast<double>(player->health) : 0.0);
    appendLogField(line, "score", "%d", player != nullptr ? player->score : 0);
    appendLogField(line, "jumps", "%d", player != nullptr ? player->jumpCount : 0);
    // A non-null weapon implies a non-null player, so the weapon test alone guards the use of
    // player below. A player without a weapon logs -1 and 0, just as when there is no player.
    const _PLAYER::Weapon* weapon = player != nullptr ? player->getCurrentWeapon() : nullptr;
    appendLogField(line, "weapon", "%d", weapon != nullptr ? player->currentWeapon : -1);
    appendLogField(line, "ammo", "%d", weapon != nullptr ? weapon->ammo() : 0);
    appendLogField(line, "god", "%d", player != nullptr && player->godMode ? 1 : 0);
    appendLogField(line, "items", "%d",
                   game.mItemManager != nullptr ? game.mItemManager->liveItemCount() : 0);
}
