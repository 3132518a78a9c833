#pragma once

#include <array>
#include <cstdint>

#include "Platform/InputDevices.h"

namespace Platform {
class Window;
}

// Reads the keyboard and the mouse once per pass. For now only acquisition, the key tables and
// Escape, which quits; the player's commands, the menu and name entry come with the input work.
class Input {
public:
    static constexpr int kEscapeQuitCode = 666;

    Input(Platform::Window& window, const void* cursorImage);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void initCursor();
    bool acquire();
    void update();

    bool held(std::uint8_t key) const { return (mKeys[key] & 0x80) != 0; }
    bool newlyPressed(std::uint8_t key) const { return held(key) && (mPrevKeys[key] & 0x80) == 0; }

private:
    Platform::Window& window_;
    Platform::Keyboard mKeyboard;
    Platform::Mouse mMouse;
    Platform::MouseState mMouseState;
    Platform::MouseState mPrevMouseState;
    std::array<std::uint8_t, 256> mKeys{};
    std::array<std::uint8_t, 256> mPrevKeys{};
};
