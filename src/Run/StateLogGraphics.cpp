#include "Game/Game.h"
#include "Run/StateLogFields.h"
#include "Graphics/Graphics.h"

// The camera: its left and top edges in the world, and whether a boss has locked it.
void appendGraphicsLogFields(std::string& line, const Game& game) {
    const Graphics* g = game.mGraphics;
    appendLogField(line, "camX", "%d", g != nullptr ? g->cameraLeft() : 0);
    appendLogField(line, "camY", "%d", g != nullptr ? g->cameraTop() : 0);
    appendLogField(line, "locked", "%d", g != nullptr && g->isCameraLocked() ? 1 : 0);
}
