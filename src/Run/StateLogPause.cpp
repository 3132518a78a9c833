#include "Game/Game.h"
#include "Run/StateLogFields.h"
#include "Time/TickTimer.h"

// Only a pause stops the game's clock.
void appendPauseLogFields(std::string& line, const Game& game) {
    const TickTimer* timer = game.mTickTimer;
    appendLogField(line, "paused", "%d", timer != nullptr && !timer->running() ? 1 : 0);
}
