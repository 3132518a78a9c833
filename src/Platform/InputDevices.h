#pragma once

#include <array>
#include <cstdint>

namespace Platform {

class Window;

// Result codes of device calls: negative is failure.
namespace DeviceResult {
constexpr std::int32_t Ok = 0;
constexpr std::int32_t AlreadyAcquired = 1;
constexpr std::int32_t NotFocused = static_cast<std::int32_t>(0x80070005u);
constexpr std::int32_t NotAcquired = static_cast<std::int32_t>(0x8007000Cu);
} // namespace DeviceResult

// Acquisition as the game expects it: it fails while the window is not focused, succeeds with Ok
// on the first acquisition and with AlreadyAcquired from then on, and is lost with the focus.
class InputDevice {
public:
    explicit InputDevice(Window& window) : window_(window) {}
    virtual ~InputDevice() = default;

    std::int32_t acquire();
    void unacquire();
    bool acquired();

protected:
    virtual void onAcquired(bool /*acquired*/) {}
    Window& window_;

private:
    bool acquired_ = false;
    unsigned focusLossesAtAcquire_ = 0;
};

// The 256-entry key table, bit 7 set for a key that is down.
class Keyboard : public InputDevice {
public:
    using InputDevice::InputDevice;
    // A failed read leaves the table as it was.
    std::int32_t getState(std::array<std::uint8_t, 256>& keys);

protected:
    void onAcquired(bool acquired) override;
};

struct MouseState {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t wheel = 0; // 120 per notch
    std::uint8_t buttons[4] = {};
};

// Relative motion and wheel since the last read, and four buttons (bit 7 set when down).
class Mouse : public InputDevice {
public:
    using InputDevice::InputDevice;
    std::int32_t getState(MouseState& state);

protected:
    void onAcquired(bool acquired) override;
};

} // namespace Platform
