#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "Platform/InputState.h"

namespace Platform {

class Clock;
class Gamepads;

enum class DisplayMode { Windowed, FullscreenDesktop };

// Game controllers: on for a real window, off for a headless one (a scripted run must not hear a
// controller lying on the desk), unless asked for (tests of the controllers themselves).
enum class GamepadUse { Auto, On, Off };

// How the picture is drawn: on the graphics card, in software, or (Auto) on the card unless its
// OpenGL is itself a software rasteriser, which costs several times SDL's own software drawing.
enum class RendererChoice { Auto, Gpu, Software };

struct WindowConfig {
    // Headless: SDL's dummy video driver, always focused, input only from inject().
    bool headless = false;
    DisplayMode mode = DisplayMode::FullscreenDesktop;
    // In a window, its inside is this many times the 640 x 480 picture.
    int scale = 1;
    GamepadUse gamepads = GamepadUse::Auto;
    RendererChoice renderer = RendererChoice::Auto;
    // Someone watches a replay: the system's pointer is never held by the game.
    bool watchOnly = false;
};

// Why no window could be made.
enum class WindowError { None, NoDisplay, CannotCreate };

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
        FocusGained,
        DisplayToggle // Alt+Enter: full screen <-> window
    };
    Kind kind;
    int a = 0; // key code, button index, dx or wheel notches
    int b = 0; // dy
    // A key or button held by a game controller (a key stays down while any source holds it).
    bool fromGamepad = false;
};

// The game's one top-level window and its message queue.
class Window {
public:
    // The picture the game draws; a window's inside is a whole multiple of it, so that every
    // picture pixel is a square of screen pixels.
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 480;
    static constexpr int kMaxScale = 16;
    static constexpr int kCloseQuitCode = 111;

    explicit Window(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when no window could be made (no display): nothing could ever be shown or quit.
    bool ok() const;
    WindowError error() const { return error_; }
    // The system's words for a failed window creation (empty otherwise).
    const std::string& errorDetail() const { return errorDetail_; }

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
    int scale() const { return scale_; }
    // The inside as the system made it, in its units: on a high-DPI screen the drawable has
    // more pixels. 0 x 0 without a window.
    void insideSize(int& width, int& height) const;
    // Whether the drawable was asked to have the screen's own pixels (high DPI).
    bool highDpi() const;
    bool headless() const { return headless_; }
    RendererChoice rendererChoice() const { return rendererChoice_; }

    // The mouse device tells when it is acquired: the pointer is then hidden and held in
    // relative mode, unless the game lets it free.
    void setMouseCaptured(bool captured);
    // Menus and pauses let the pointer free in a window (visible, free to reach the title bar);
    // the game's cursor then follows it. Full screen keeps it held.
    void setPointerFree(bool free);
    bool pointerHeld() const { return pointerHeld_; }

    // The clock that paces the controllers' cursor motion; none: the sticks do not move it.
    void setClock(const Clock* clock) { clock_ = clock; }
    int gamepadsConnected() const;

    // Counts the times the picture on screen was lost or resized (exposed, resized, switched
    // between full screen and window): a screen that is not redrawn every pass shows it again.
    unsigned redrawRequests() const { return redrawRequests_; }

    // F12 asks for a screenshot; the owner of the frame takes the request and saves it.
    bool takeScreenshotRequest();

    void inject(const InjectedEvent& event);
    InputState& input() { return input_; }
    // Told every event a drain takes from the system, as the injected event with the same
    // effect on the game (a recording of the run replays it through inject()).
    void setEventTap(std::function<void(const InjectedEvent&)> tap) { tap_ = std::move(tap); }
    // Shown every event a drain takes from the system before the game sees it; an event the
    // filter answers true for is the filter's alone (a replay's viewer keeps the keys it uses
    // and the player's hands away from the recorded game).
    void setSystemFilter(std::function<bool(const InjectedEvent&)> filter) {
        filter_ = std::move(filter);
    }

    struct Native;
    Native& native() { return *native_; }

private:
    void applyInjected(const InjectedEvent& event);
    // A system event: applied like an injected one, and told to the tap.
    void applySystem(const InjectedEvent& event);
    void keyEvent(std::uint8_t code, bool down);
    void setFocus(bool focused);
    void applyPointer();
    void fitWindowToPicture();
    void awaitFinalSize();
    void fitScaleToDisplay();
    void reportScale() const;

    std::unique_ptr<Native> native_;
    InputState input_;
    std::unique_ptr<Gamepads> gamepads_;
    const Clock* clock_ = nullptr;
    std::deque<InjectedEvent> injected_;
    std::function<void(const InjectedEvent&)> tap_;
    std::function<bool(const InjectedEvent&)> filter_;
    bool watchOnly_ = false;
    DisplayMode mode_;
    int scale_;
    int askedScale_ = 1;
    bool placeCentred_ = false;
    bool headless_;
    RendererChoice rendererChoice_;
    WindowError error_ = WindowError::None;
    std::string errorDetail_;
    bool shown_ = false;
    bool focused_ = false;
    unsigned focusLosses_ = 0;
    bool mouseCaptured_ = false;
    bool pointerFree_ = false;
    bool pointerHeld_ = false;
    unsigned screenshotRequests_ = 0;
    unsigned redrawRequests_ = 0;
    bool quitPending_ = false;
    bool quitRemoved_ = false;
    int quitCode_ = 0;
};

} // namespace Platform
