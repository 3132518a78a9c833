#pragma once

namespace Platform {

// A software game controller (SDL's virtual joystick) for tests and scripted runs: it is seen by
// the game exactly like a plugged-in one. Needs a window with controllers switched on.
class VirtualGamepad {
public:
    // Buttons and axes in the standard controller layout.
    enum class Button {
        South,
        East,
        West,
        North,
        Back,
        Guide,
        Start,
        LeftStick,
        RightStick,
        LeftShoulder,
        RightShoulder,
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight
    };
    enum class Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

    // Plugs the controller in; ok() tells whether that worked.
    VirtualGamepad();
    // Unplugs it.
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool ok() const { return joystick_ != nullptr; }
    // The change reaches the game at the next drain of the window.
    void setButton(Button button, bool down);
    // -32768..32767 for sticks, 0..32767 for triggers.
    void setAxis(Axis axis, int value);
    void unplug();

private:
    void* joystick_ = nullptr;
};

} // namespace Platform
