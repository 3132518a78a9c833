#include "Platform/InputDevices.h"

#include "Platform/Window.h"

namespace Platform {

bool InputDevice::acquired() {
    if (acquired_ && (!window_.hasFocus() || window_.focusLosses() != focusLossesAtAcquire_)) {
        acquired_ = false;
        onAcquired(false);
    }
    return acquired_;
}

std::int32_t InputDevice::acquire() {
    if (!window_.hasFocus()) {
        acquired();
        return DeviceResult::NotFocused;
    }
    if (acquired()) {
        return DeviceResult::AlreadyAcquired;
    }
    acquired_ = true;
    focusLossesAtAcquire_ = window_.focusLosses();
    onAcquired(true);
    return DeviceResult::Ok;
}

void InputDevice::unacquire() {
    if (acquired_) {
        acquired_ = false;
        onAcquired(false);
    }
}

std::int32_t Keyboard::getState(std::array<std::uint8_t, 256>& keys) {
    if (!acquired()) {
        return DeviceResult::NotAcquired;
    }
    window_.input().readKeys(keys);
    return DeviceResult::Ok;
}

std::int32_t Mouse::getState(MouseState& state) {
    if (!acquired()) {
        return DeviceResult::NotAcquired;
    }
    InputState& input = window_.input();
    input.takeMouseDeltas(state.dx, state.dy, state.wheel);
    input.readButtons(state.buttons);
    return DeviceResult::Ok;
}

// Taps made while the game did not hold the keyboard (the keys that switched back to the game)
// are not the game's; keys still held are.
void Keyboard::onAcquired(bool acquired) {
    if (acquired) {
        window_.input().dropKeyTaps();
    }
}

// Motion and clicks made while the game did not hold the mouse (the click that brought the
// window back) are not the game's.
void Mouse::onAcquired(bool acquired) {
    window_.setMouseCaptured(acquired);
    if (acquired) {
        window_.input().discardMouseDeltas();
        window_.input().dropButtonTaps();
    }
}

} // namespace Platform
