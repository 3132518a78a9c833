/*
 * Searches the AI's enemy list for a boss and appends its state to the log line as a single field.
 */
#include "AI/AI.h"
#include "AI/Boss.h"
#include "Game/Game.h"
#include "Run/StateLogFields.h"

// boss=KIND,STATE,STEP,HEALTH of the first live boss, or boss=- without one.
void appendBossFields(std::string& line, const Game& game) {
    if (game.mAI != nullptr) {
        for (const _AI::Enemy* e : game.mAI->enemies) {
            // A boss marked removed may still be listed, so it is passed over and the search goes
            // on.
            if (const auto* boss = dynamic_cast<const _AI::Boss*>(e);
                boss != nullptr && !boss->removed) {
                appendLogField(line, "boss", "%s,%d,%d,%.2f", boss->logName(), boss->logState(),
                               boss->logStep(), static_cast<double>(boss->getHealth()));
                return;
            }
        }
    }
    appendLogField(line, "boss", "%s", "-");
}
