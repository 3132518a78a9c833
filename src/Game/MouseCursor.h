#pragma once

#include <cstdint>

#include "Graphics/Tile.h"
#include "Physics/Vector3.h"
#include "Platform/InputDevices.h"
#include "Platform/InputState.h"

namespace Platform {
class Window;
}

// The mouse device and the on-screen cursor: the crosshair's centre, moved by the mouse's relative
// motion and kept inside the 640 x 480 picture, is the point that buttons are tested at and the
// player aims at; the tile that draws the crosshair sits with its picture's centre on it.
class MouseCursor {
public:
    static constexpr int WHEEL_DELTA = 120;
    static constexpr int CURSOR_IMAGE = 3; // HUD image

    MouseCursor(Platform::Window& window, const _GRAPHICS::Image* image);
    ~MouseCursor();
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;

    // Whether the mouse could be set up for relative motion; the game cannot be steered
    // without it.
    std::int32_t setUp();
    std::int32_t acquire() { return mMouse.acquire(); }
    void unacquire() { mMouse.unacquire(); }
    // Reads this pass's state and moves the cursor by its motion.
    void update();
    // Shows the cursor with HUD image 3.
    void show();

    // The crosshair's centre in picture pixels: what buttons and aiming use.
    Vector3 position() const { return hotSpot_; }
    // The world point under the centre of the cursor picture.
    Vector3 worldTarget() const;
    int wheelSteps() const { return stepsFromWheel(mMouseState.wheel); }
    // Whether this pass's read moved the cursor.
    bool moved() const { return mMouseState.dx != 0 || mMouseState.dy != 0; }
    // Whole notches of a wheel delta, truncated toward zero.
    static int stepsFromWheel(int delta) { return delta / WHEEL_DELTA; }
    bool buttonHeld(int index) const;
    // Down in this pass's state and up in the previous one.
    bool buttonPressed(int index) const;
    // Buttons held now read as up until they are let go (a click that ended a wait is spent).
    void latchHeldButtons();
    const _GRAPHICS::Tile& tile() const { return mTile; }

private:
    // The HUD images are rebuilt by every level load: the cursor looks its picture up afresh.
    void refreshImage();
    // The tile's corner follows the crosshair's centre.
    void placeTile();

    Platform::Window& window_;
    _GRAPHICS::Tile mTile;
    Platform::Mouse mMouse;
    Platform::MouseState mMouseState;
    Platform::MouseState mPrevMouseState;
    bool shown_ = false;
    Vector3 hotSpot_;
    bool latched_[Platform::InputState::kButtons] = {};
};
