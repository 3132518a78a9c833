#include "Game/Input.h"

#include "Platform/KeyCodes.h"
#include "Platform/Window.h"

Input::Input(Platform::Window& window, const void* /*cursorImage*/)
    : window_(window), mKeyboard(window), mMouse(window) {}

Input::~Input() {
    mKeyboard.unacquire();
    mMouse.unacquire();
}

void Input::initCursor() {
    acquire();
}

// Both devices are always asked; only a report of being already acquired counts as success.
bool Input::acquire() {
    const bool keyboard = mKeyboard.acquire() > 0;
    const bool mouse = mMouse.acquire() > 0;
    return keyboard && mouse;
}

void Input::update() {
    if (!acquire()) {
        return;
    }
    mPrevKeys = mKeys;
    mKeyboard.getState(mKeys);
    mPrevMouseState = mMouseState;
    mMouse.getState(mMouseState);
    if (held(Platform::Key::Escape)) {
        window_.postQuit(kEscapeQuitCode);
    }
}
