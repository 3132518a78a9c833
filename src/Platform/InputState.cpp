#include "Platform/InputState.h"

#include <algorithm>

namespace Platform {

void InputState::keyEvent(std::uint8_t code, bool down, InputSource source) {
    const auto bit = static_cast<std::uint8_t>(source);
    if (down) {
        if (keys_[code] == 0) {
            tapped_[code] = 1;
            ++presses_[code];
            ++keyPresses_;
        }
        keys_[code] |= bit;
    } else {
        keys_[code] &= static_cast<std::uint8_t>(~bit);
    }
}

// The game's cursor stops at the picture's edges, so only the motion that moves it is kept: the
// pointer's place and the game's cursor never part, and no sum of moves can overflow.
void InputState::mouseMotion(int dx, int dy) {
    const int x = static_cast<int>(std::clamp(static_cast<long long>(cursorX_) + dx, 0LL,
                                              static_cast<long long>(kCursorMaxX)));
    const int y = static_cast<int>(std::clamp(static_cast<long long>(cursorY_) + dy, 0LL,
                                              static_cast<long long>(kCursorMaxY)));
    dx_ += x - cursorX_;
    dy_ += y - cursorY_;
    cursorX_ = x;
    cursorY_ = y;
}

void InputState::wheel(int notches) {
    wheel_ += notches * kWheelDeltaPerNotch;
}

void InputState::button(int index, bool down, InputSource source) {
    if (index < 0 || index >= kButtons) {
        return;
    }
    const auto bit = static_cast<std::uint8_t>(source);
    if (down) {
        if (buttons_[index] == 0) {
            buttonTapped_[index] = true;
            ++buttonPresses_;
        }
        buttons_[index] |= bit;
    } else {
        buttons_[index] &= static_cast<std::uint8_t>(~bit);
    }
}

// A tap that ended in another window's focus is dropped with the keys themselves.
void InputState::releaseAll() {
    keys_.fill(0);
    tapped_.fill(0);
    buttons_.fill(0);
    buttonTapped_.fill(false);
}

bool InputState::buttonDown(int index) const {
    return index >= 0 && index < kButtons && buttons_[index] != 0;
}

void InputState::readKeys(std::array<std::uint8_t, 256>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = keys_[i] != 0 || tapped_[i] != 0 ? 0x80 : 0x00;
    }
    tapped_.fill(0);
}

void InputState::readButtons(std::uint8_t (&buttons)[kButtons]) {
    for (int i = 0; i < kButtons; ++i) {
        buttons[i] = buttons_[i] != 0 || buttonTapped_[i] ? 0x80 : 0x00;
    }
    buttonTapped_.fill(false);
}

void InputState::takeMouseDeltas(int& dx, int& dy, int& wheelDelta) {
    dx = dx_;
    dy = dy_;
    wheelDelta = wheel_;
    dx_ = dy_ = wheel_ = 0;
}

void InputState::discardMouseDeltas() {
    cursorX_ -= dx_;
    cursorY_ -= dy_;
    dx_ = dy_ = wheel_ = 0;
}

} // namespace Platform
