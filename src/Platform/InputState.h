#pragma once

#include <array>
#include <cstdint>

namespace Platform {

// Who holds a key or button down. A key stays down while any of its sources holds it, so that a
// key held on the keyboard is not released by a gamepad stick coming back to rest.
enum class InputSource : std::uint8_t { Keyboard = 1, Mouse = 1, Gamepad = 2 };

// The one adapter that real events, gamepads and scripted input all feed: our own key table and
// the mouse motion accumulated since the mouse was last read.
//
// Keys and buttons are read once per simulation step; a tap shorter than a step would fall
// between two reads. A key or button pressed since the last read therefore reads as down for
// that one read, even when it is already up again.
class InputState {
public:
    static constexpr int kButtons = 4;
    static constexpr int kWheelDeltaPerNotch = 120;
    // Where the game's cursor starts: the middle of the 640 x 480 picture.
    static constexpr int kCursorStartX = 320;
    static constexpr int kCursorStartY = 240;
    // The cursor stays on the picture: 0 to these, inclusive.
    static constexpr int kCursorMaxX = 639;
    static constexpr int kCursorMaxY = 479;

    void keyEvent(std::uint8_t code, bool down, InputSource source = InputSource::Keyboard);
    void mouseMotion(int dx, int dy);
    void wheel(int notches);
    void button(int index, bool down, InputSource source = InputSource::Mouse);
    // Focus loss releases every key and button: their up events go to another window.
    void releaseAll();

    // Held right now, by any source.
    bool keyDown(std::uint8_t code) const { return keys_[code] != 0; }
    bool buttonDown(int index) const;
    // Down transitions of a key since the start: a reader that keeps the last count it saw
    // sees every press, however short.
    unsigned presses(std::uint8_t code) const { return presses_[code]; }
    // Down transitions of every key and of every button since the start.
    unsigned anyPresses() const { return keyPresses_ + buttonPresses_; }

    // The device reads: the key table (0x80 for down) and the button bytes, each counting a key
    // pressed since the previous read as down; that read clears the taps.
    void readKeys(std::array<std::uint8_t, 256>& keys);
    void readButtons(std::uint8_t (&buttons)[kButtons]);
    // Taps not yet read are forgotten (keys and buttons still held stay down).
    void dropKeyTaps() { tapped_.fill(0); }
    void dropButtonTaps() { buttonTapped_.fill(false); }
    // Motion and wheel since the last take, then cleared.
    void takeMouseDeltas(int& dx, int& dy, int& wheelDelta);
    // Motion the game will never see (made while it did not hold the mouse): dropped, and the
    // cursor position below goes back to where the game's cursor is.
    void discardMouseDeltas();

    // Where the game's cursor is once it has read all motion so far, in picture pixels.
    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }
    // Motion that brings the game's cursor to a point (a visible system pointer's position).
    void moveCursorTo(int x, int y) { mouseMotion(x - cursorX_, y - cursorY_); }

private:
    std::array<std::uint8_t, 256> keys_{}; // bit mask of the sources holding each key
    std::array<std::uint8_t, 256> tapped_{};
    std::array<unsigned, 256> presses_{};
    unsigned keyPresses_ = 0;
    unsigned buttonPresses_ = 0;
    std::array<std::uint8_t, kButtons> buttons_{};
    std::array<bool, kButtons> buttonTapped_{};
    int dx_ = 0;
    int dy_ = 0;
    int wheel_ = 0;
    int cursorX_ = kCursorStartX;
    int cursorY_ = kCursorStartY;
};

} // namespace Platform
