/*
 * Turns the mouse's relative motion into a clamped point on the picture and answers aiming and
 * button questions from it. update() reads the device, moves hotSpot_, masks latched buttons and
 * then places the tile, so the tile's position always derives from hotSpot_. Button queries
 * compare two stored states, so a press lasts exactly from one update() to the next.
 */
#include "Game/MouseCursor.h"

#include <algorithm>

#include "Game/Game.h"
#include "Graphics/Graphics.h"
#include "Platform/Window.h"

namespace {
constexpr float kStartX = 320.0f;
constexpr float kStartY = 240.0f;
constexpr std::int32_t kNoDevice = static_cast<std::int32_t>(0x80004005u);
} // namespace

MouseCursor::MouseCursor(Platform::Window& window, const _GRAPHICS::Image* image)
    : window_(window), mTile(kStartX, kStartY, image), mMouse(window),
      hotSpot_(kStartX, kStartY, 0.0f) {
    mTile.visible = image != nullptr;
    placeTile();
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
    // Copied before the read and after the last pass's masking, so buttonPressed() compares masked
    // states.
    mPrevMouseState = mMouseState;
    mMouse.getState(mMouseState);
    // A cursor lost off the picture could neither be seen nor brought back to a button.
    const float right = static_cast<float>(Platform::Window::kPictureWidth - 1);
    const float bottom = static_cast<float>(Platform::Window::kPictureHeight - 1);
    // At x 630 a dx of 20 gives 650, held to 639; dx itself stays 20, so moved() is still true at
    // an edge.
    hotSpot_.x = std::clamp(hotSpot_.x + static_cast<float>(mMouseState.dx), 0.0f, right);
    hotSpot_.y = std::clamp(hotSpot_.y + static_cast<float>(mMouseState.dy), 0.0f, bottom);
    for (int i = 0; i < Platform::InputState::kButtons; ++i) {
        // The latch drops on the first read that finds the button up, so only a later press
        // counts.
        if (latched_[i]) {
            if ((mMouseState.buttons[i] & 0x80) != 0) {
                mMouseState.buttons[i] = 0;
            } else {
                latched_[i] = false;
            }
        }
    }
    refreshImage();
}

void MouseCursor::latchHeldButtons() {
    for (int i = 0; i < Platform::InputState::kButtons; ++i) {
        latched_[i] = window_.input().buttonDown(i);
        // Clearing both states keeps the queries false even before the next update().
        mMouseState.buttons[i] = 0;
        mPrevMouseState.buttons[i] = 0;
    }
}

void MouseCursor::placeTile() {
    const Vector3 centre = mTile.image != nullptr ? mTile.image->center : Vector3();
    // With a centre of (16, 16), a hot spot at (320, 240) puts the corner at (304, 224).
    mTile.position = hotSpot_ - centre;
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
    placeTile();
}

Vector3 MouseCursor::worldTarget() const {
    Vector3 target(hotSpot_.x, hotSpot_.y, 0.0f);
    if (gGame != nullptr && gGame->mGraphics != nullptr) {
        const Graphics& g = *gGame->mGraphics;
        target = target + Vector3(static_cast<float>(g.cameraLeft()),
                                  static_cast<float>(g.cameraTop()), 0.0f);
    }
    return target;
}

bool MouseCursor::buttonHeld(int index) const {
    if (index < 0 || index >= Platform::InputState::kButtons) {
        return false;
    }
    return (mMouseState.buttons[index] & 0x80) != 0;
}

bool MouseCursor::buttonPressed(int index) const {
    // buttonHeld() goes first because its range check also guards this index.
    return buttonHeld(index) && (mPrevMouseState.buttons[index] & 0x80) == 0;
}
