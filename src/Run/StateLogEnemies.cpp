/*
 * Writes the AI's enemy list to the log line, the count first and then the entries.
 */
#include "AI/AI.h"
#include "AI/Enemy.h"
#include "Game/Game.h"
#include "Run/StateLogFields.h"

// enemies=COUNT, then for every live enemy in list order e=KIND,STATE,HEALTH,X,Y.
void appendEnemyFields(std::string& line, const Game& game) {
    if (game.mAI == nullptr) {
        appendLogField(line, "enemies", "%d", 0);
        return;
    }
    const auto& enemies = game.mAI->enemies;
    // The loop below skips nothing, so COUNT equals the number of e fields that follow.
    appendLogField(line, "enemies", "%zu", enemies.size());
    for (const _AI::Enemy* e : enemies) {
        appendLogField(line, "e", "%s,%d,%.2f,%d,%d", e->logName(), e->getState(),
                       static_cast<double>(e->getHealth()), e->getIntX(), e->getIntY());
    }
}
