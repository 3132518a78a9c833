#include "Platform/InputState.h"

namespace Platform {

void InputState::keyEvent(std::uint8_t code, bool down) {
    keys_[code] = down ? 0x80 : 0x00;
}

void InputState::mouseMotion(int dx, int dy) {
    dx_ += dx;
    dy_ += dy;
}

void InputState::wheel(int notches) {
    wheel_ += notches * kWheelDeltaPerNotch;
}

void InputState::button(int index, bool down) {
    if (index >= 0 && index < kButtons) {
        buttons_[index] = down;
    }
}

void InputState::releaseAll() {
    keys_.fill(0);
    buttons_.fill(false);
}

bool InputState::buttonDown(int index) const {
    return index >= 0 && index < kButtons && buttons_[index];
}

void InputState::takeMouseDeltas(int& dx, int& dy, int& wheelDelta) {
    dx = dx_;
    dy = dy_;
    wheelDelta = wheel_;
    dx_ = dy_ = wheel_ = 0;
}

} // namespace Platform
