#include "Game/Game.h"
#include "Game/Input.h"
#include "Run/StateLogFields.h"

// Where the crosshair's centre is on the 640 x 480 picture: what a click or a shot aims at.
void appendCursorLogFields(std::string& line, const Game& game) {
    const Vector3 at = game.mInput != nullptr ? game.mInput->cursor().position() : Vector3();
    appendLogField(line, "cx", "%d", static_cast<int>(at.x));
    appendLogField(line, "cy", "%d", static_cast<int>(at.y));
}
