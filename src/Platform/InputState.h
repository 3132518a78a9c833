#pragma once

#include <array>
#include <cstdint>

namespace Platform {

// The one adapter that real events and scripted input both feed: our own key table and the
// mouse motion accumulated since the mouse was last read.
class InputState {
public:
    static constexpr int kButtons = 4;
    static constexpr int kWheelDeltaPerNotch = 120;

    void keyEvent(std::uint8_t code, bool down);
    void mouseMotion(int dx, int dy);
    void wheel(int notches);
    void button(int index, bool down);
    // Focus loss releases every key and button: their up events go to another window.
    void releaseAll();

    bool keyDown(std::uint8_t code) const { return keys_[code] != 0; }
    bool buttonDown(int index) const;

    const std::array<std::uint8_t, 256>& keys() const { return keys_; }
    // Motion and wheel since the last take, then cleared.
    void takeMouseDeltas(int& dx, int& dy, int& wheelDelta);

private:
    std::array<std::uint8_t, 256> keys_{};
    std::array<bool, kButtons> buttons_{};
    int dx_ = 0;
    int dy_ = 0;
    int wheel_ = 0;
};

} // namespace Platform
