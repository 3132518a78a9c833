#include "Game/MouseCursor.h"

#include "Game/Game.h"
#include "Graphics/Graphics.h"
#include "Platform/Window.h"

namespace {
constexpr float kStartX = 320.0f;
constexpr float kStartY = 240.0f;
constexpr std::int32_t kNoDevice = static_cast<std::int32_t>(0x80004005u);
} // namespace

MouseCursor::MouseCursor(Platform::Window& window, const _GRAPHICS::Image* image)
    : window_(window), mTile(kStartX, kStartY, image), mMouse(window) {
    mTile.visible = image != nullptr;
}

MouseCursor::~MouseCursor() {
    mMouse.unacquire();
}

// Relative motion, the wheel and the buttons come from the window's input: without a window
// there is no mouse.
std::int32_t MouseCursor::setUp() {
    return window_.ok() ? Platform::DeviceResult::Ok : kNoDevice;
}

void MouseCursor::update() {
    mPrevMouseState = mMouseState;
    mMouse.getState(mMouseState);
    mTile.position.x = mTile.position.x + static_cast<float>(mMouseState.dx);
    mTile.position.y = mTile.position.y + static_cast<float>(mMouseState.dy);
    refreshImage();
}

void MouseCursor::show() {
    shown_ = true;
    refreshImage();
    mTile.visible = true;
}

void MouseCursor::refreshImage() {
    if (shown_ && gGame != nullptr && gGame->mGraphics != nullptr) {
        mTile.image = &gGame->mGraphics->getHudImage(CURSOR_IMAGE);
    }
}

Vector3 MouseCursor::worldTarget() const {
    Vector3 target(mTile.position.x, mTile.position.y, 0.0f);
    if (gGame != nullptr && gGame->mGraphics != nullptr) {
        Graphics& g = *gGame->mGraphics;
        target = target + Vector3(static_cast<float>(g.cameraLeft()),
                                  static_cast<float>(g.cameraTop()), 0.0f);
        target = target + g.getHudImage(CURSOR_IMAGE).center;
    }
    return target;
}

bool MouseCursor::buttonHeld(int index) const {
    if (index < 0 || index >= Platform::InputState::kButtons) {
        return false;
    }
    return (mMouseState.buttons[index] & 0x80) != 0;
}
