#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "Platform/InputState.h"

namespace Platform {

enum class DisplayMode { Windowed, FullscreenDesktop };

struct WindowConfig {
    // Headless: SDL's dummy video driver, always focused, input only from inject().
    bool headless = false;
    DisplayMode mode = DisplayMode::FullscreenDesktop;
};

// An input event from a script; delivered, in order, by the next drain like a real one.
struct InjectedEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        ButtonDown,
        ButtonUp,
        Wheel,
        Close,
        FocusLost,
        FocusGained
    };
    Kind kind;
    int a = 0; // key code, button index, dx or wheel notches
    int b = 0; // dy
};

// The game's one top-level window and its message queue.
class Window {
public:
    static constexpr int kWidth = 650;
    static constexpr int kHeight = 505;
    static constexpr int kCloseQuitCode = 111;

    explicit Window(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when no window could be made (no display): nothing could ever be shown or quit.
    bool ok() const;

    // Created hidden; the owner of the drawing shows it.
    void show();
    bool shown() const { return shown_; }

    // Non-blocking: handles every pending event, then removes a posted quit message if any.
    void drain();
    void postQuit(int code);
    // True once a drain has removed the quit message.
    bool quitRemoved() const { return quitRemoved_; }
    int quitCode() const { return quitCode_; }

    bool hasFocus() const { return focused_; }
    // Counts focus losses, so that a device acquired before a loss knows it was lost even when
    // the focus has come back since.
    unsigned focusLosses() const { return focusLosses_; }
    void setDisplayMode(DisplayMode mode);
    void toggleDisplayMode();
    DisplayMode displayMode() const { return mode_; }
    bool headless() const { return headless_; }

    // Pointer hidden and held in relative mode while the mouse device is acquired.
    void setMouseCaptured(bool captured);

    void inject(const InjectedEvent& event);
    InputState& input() { return input_; }

    struct Native;
    Native& native() { return *native_; }

private:
    void applyInjected(const InjectedEvent& event);
    void setFocus(bool focused);

    std::unique_ptr<Native> native_;
    InputState input_;
    std::deque<InjectedEvent> injected_;
    DisplayMode mode_;
    bool headless_;
    bool shown_ = false;
    bool focused_ = false;
    unsigned focusLosses_ = 0;
    bool mouseCaptured_ = false;
    bool quitPending_ = false;
    bool quitRemoved_ = false;
    int quitCode_ = 0;
};

} // namespace Platform
