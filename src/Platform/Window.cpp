#include "Platform/Window.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "Platform/Clock.h"
#include "Platform/Gamepad.h"
#include "Platform/KeyCodes.h"
#include "Platform/SdlKeyMap.h"
#include "Platform/SdlWindow.h"

namespace Platform {

namespace {

// Runs f with the process's standard error closed off: the display libraries SDL tries in turn
// print their own complaints there when there is no display, and the game says it in one line.
template <typename F> void withoutLibraryNoise(F f) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) {
        dup2(null, STDERR_FILENO);
    }
    f();
    std::fflush(stderr);
    if (saved >= 0 && null >= 0) {
        dup2(saved, STDERR_FILENO);
    }
    if (saved >= 0) {
        close(saved);
    }
    if (null >= 0) {
        close(null);
    }
}

} // namespace

Window::Window(const WindowConfig& config)
    : native_(std::make_unique<Native>()), mode_(config.mode),
      scale_(std::clamp(config.scale, 1, kMaxScale)), headless_(config.headless),
      rendererChoice_(config.renderer) {
    // Without a named driver SDL silently picks another one when there is no display.
    if (headless_) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    int initResult = 0;
    withoutLibraryNoise([&] { initResult = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); });
    if (initResult != 0) {
        error_ = WindowError::NoDisplay;
        return;
    }
    // A game window on a driver that shows nothing could never be seen, closed or quit.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!headless_ && driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
         SDL_strcmp(driver, "evdev") == 0)) {
        error_ = WindowError::NoDisplay;
        return;
    }
    if (!headless_) {
        fitScaleToDisplay();
    }
    // High-DPI: the drawable gets the screen's own pixels, and the picture is scaled to them by
    // a whole factor.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!headless_ && mode_ == DisplayMode::FullscreenDesktop) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // The inside of the window is the picture times the scale; the frame is the system's.
    const int at = placeCentred_ ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : 100;
    native_->window = SDL_CreateWindow("Skarnveil", at, at, kPictureWidth * scale_,
                                       kPictureHeight * scale_, flags);
    if (native_->window == nullptr) {
        error_ = WindowError::CannotCreate;
        errorDetail_ = SDL_GetError();
        return;
    }
    // A headless window has no window manager to give it focus; it always has it.
    // A replay's game has the focus its recording gives it, from the focus of a headless one
    // (a real window's recording starts by losing it).
    focused_ = headless_ || config.watchOnly;
    watchOnly_ = config.watchOnly;
    const bool wantGamepads =
        config.gamepads == GamepadUse::On || (config.gamepads == GamepadUse::Auto && !headless_);
    if (wantGamepads) {
        // SDL drops controller events while no window has the keyboard focus; a headless
        // window never gets it but counts as focused.
        if (headless_) {
            SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        }
        gamepads_ = std::make_unique<Gamepads>(input_);
        // What the controllers do goes into a recording like the keyboard and the mouse.
        gamepads_->setTap([this](const InjectedEvent& e) {
            if (tap_) {
                tap_(e);
            }
        });
        if (!gamepads_->start()) {
            gamepads_.reset(); // no controller support: keyboard and mouse only
        }
    }
}

// A window larger than the screen would put the menu's buttons out of reach: the scale asked for
// comes down to the largest whole one whose picture fits the screen's usable area.
void Window::fitScaleToDisplay() {
    askedScale_ = scale_;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return;
    }
    const int fits = std::max(1, std::min(usable.w / kPictureWidth, usable.h / kPictureHeight));
    scale_ = std::min(scale_, fits);
    // Where the window would reach past the screen, it is centred instead.
    placeCentred_ = usable.x + 100 + kPictureWidth * scale_ > usable.x + usable.w ||
                    usable.y + 100 + kPictureHeight * scale_ > usable.y + usable.h;
}

// Said once the window is up, so that it comes after the display's own start-up lines.
void Window::reportScale() const {
    if (scale_ != askedScale_) {
        std::fprintf(stderr,
                     "Skarnveil: a window of %d x %d (scale %d) does not fit the screen; using "
                     "scale %d (%d x %d)\n",
                     kPictureWidth * askedScale_, kPictureHeight * askedScale_, askedScale_,
                     scale_, kPictureWidth * scale_, kPictureHeight * scale_);
    }
}

Window::~Window() {
    gamepads_.reset();
    if (native_->window != nullptr) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_DestroyWindow(native_->window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::ok() const {
    return native_->window != nullptr;
}

void Window::insideSize(int& width, int& height) const {
    width = height = 0;
    if (native_->window != nullptr) {
        SDL_GetWindowSize(native_->window, &width, &height);
    }
}

bool Window::highDpi() const {
    return native_->window != nullptr &&
           (SDL_GetWindowFlags(native_->window) & SDL_WINDOW_ALLOW_HIGHDPI) != 0;
}

void Window::show() {
    if (native_->window != nullptr) {
        SDL_ShowWindow(native_->window);
        if (!headless_) {
            SDL_RaiseWindow(native_->window);
            awaitFinalSize();
            reportScale();
        }
    }
    shown_ = true;
}

// The window manager makes a shown window full screen (or gives it its size) a little later; a
// picture presented before that is drawn for the old size (a quarter of the screen at twice the
// size, under a title bar) and stays so until the next one. The events are only pumped here, so
// the drain still takes every one of them.
void Window::awaitFinalSize() {
    SDL_Window* window = native_->window;
    int wantWidth = kPictureWidth * scale_;
    int wantHeight = kPictureHeight * scale_;
    if (mode_ == DisplayMode::FullscreenDesktop) {
        SDL_Rect bounds{};
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
            return;
        }
        wantWidth = bounds.w;
        wantHeight = bounds.h;
    }
    constexpr Uint64 kLongestWaitMs = 2000;
    const Uint64 start = SDL_GetTicks64();
    while (SDL_GetTicks64() - start < kLongestWaitMs) {
        SDL_PumpEvents();
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        const bool shown = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
        if (shown && width == wantWidth && height == wantHeight) {
            return;
        }
        SDL_Delay(10);
    }
}

void Window::postQuit(int code) {
    if (!quitPending_) {
        quitPending_ = true;
        quitCode_ = code;
    }
}

void Window::setFocus(bool focused) {
    if (focused_ && !focused) {
        input_.releaseAll();
        if (gamepads_) {
            gamepads_->forgetApplied();
        }
        ++focusLosses_;
    }
    focused_ = focused;
    if (!focused_) {
        setMouseCaptured(false);
    }
}

void Window::setMouseCaptured(bool captured) {
    mouseCaptured_ = captured;
    applyPointer();
}

void Window::setPointerFree(bool free) {
    pointerFree_ = free;
    applyPointer();
}

void Window::applyPointer() {
    const bool held = mouseCaptured_ && !(pointerFree_ && mode_ == DisplayMode::Windowed);
    if (held == pointerHeld_) {
        return;
    }
    pointerHeld_ = held;
    if (headless_ || watchOnly_ || native_->window == nullptr) {
        return;
    }
    SDL_SetRelativeMouseMode(held ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(held ? SDL_DISABLE : SDL_ENABLE);
    // Let free where the game's cursor is, so that neither jumps.
    SDL_Renderer* renderer = SDL_GetRenderer(native_->window);
    if (!held && mouseCaptured_ && renderer != nullptr) {
        int x = 0, y = 0;
        SDL_RenderLogicalToWindow(renderer, static_cast<float>(input_.cursorX()),
                                  static_cast<float>(input_.cursorY()), &x, &y);
        SDL_WarpMouseInWindow(native_->window, x, y);
    }
}

// A window's inside is the picture times the scale (the frame around it is the system's).
void Window::fitWindowToPicture() {
    SDL_SetWindowSize(native_->window, kPictureWidth * scale_, kPictureHeight * scale_);
}

void Window::setDisplayMode(DisplayMode mode) {
    mode_ = mode;
    ++redrawRequests_;
    if (native_->window != nullptr && !headless_) {
        if (mode == DisplayMode::FullscreenDesktop) {
            SDL_SetWindowFullscreen(native_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_SetWindowFullscreen(native_->window, 0);
            fitWindowToPicture();
        }
    }
    applyPointer();
}

void Window::toggleDisplayMode() {
    setDisplayMode(mode_ == DisplayMode::Windowed ? DisplayMode::FullscreenDesktop
                                                  : DisplayMode::Windowed);
}

int Window::gamepadsConnected() const {
    return gamepads_ ? gamepads_->connected() : 0;
}

bool Window::takeScreenshotRequest() {
    if (screenshotRequests_ == 0) {
        return false;
    }
    screenshotRequests_ = 0; // several presses before one frame: one picture
    return true;
}

// F12 is the screenshot key of the window itself; the game never sees it.
void Window::keyEvent(std::uint8_t code, bool down) {
    if (code == Key::F12) {
        if (down) {
            ++screenshotRequests_;
        }
        return;
    }
    input_.keyEvent(code, down);
}

void Window::inject(const InjectedEvent& event) {
    injected_.push_back(event);
}

void Window::applyInjected(const InjectedEvent& e) {
    using Kind = InjectedEvent::Kind;
    switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        if (e.fromGamepad) {
            input_.keyEvent(static_cast<std::uint8_t>(e.a), e.kind == Kind::KeyDown,
                            InputSource::Gamepad);
        } else {
            keyEvent(static_cast<std::uint8_t>(e.a), e.kind == Kind::KeyDown);
        }
        break;
    case Kind::MouseMove:
        input_.mouseMotion(e.a, e.b);
        break;
    case Kind::ButtonDown:
    case Kind::ButtonUp:
        input_.button(e.a, e.kind == Kind::ButtonDown,
                      e.fromGamepad ? InputSource::Gamepad : InputSource::Mouse);
        break;
    case Kind::Wheel:
        input_.wheel(e.a);
        break;
    case Kind::Close:
        postQuit(kCloseQuitCode);
        break;
    case Kind::FocusLost:
        setFocus(false);
        break;
    case Kind::FocusGained:
        setFocus(true);
        break;
    case Kind::DisplayToggle:
        toggleDisplayMode();
        break;
    }
}

void Window::applySystem(const InjectedEvent& e) {
    if (filter_ && filter_(e)) {
        return;
    }
    if (tap_) {
        tap_(e);
    }
    applyInjected(e);
}

namespace {
// SDL numbers buttons left 1, middle 2, right 3, x1 4; the game numbers them 0 to 3.
int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        return -1;
    }
}
} // namespace

void Window::drain() {
    while (!injected_.empty()) {
        InjectedEvent e = injected_.front();
        injected_.pop_front();
        applyInjected(e);
    }
    using Kind = InjectedEvent::Kind;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            applySystem({Kind::Close});
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                applySystem({Kind::Close});
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                applySystem({Kind::FocusGained});
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !headless_) {
                applySystem({Kind::FocusLost});
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                ++redrawRequests_;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) {
                break;
            }
            const bool down = event.type == SDL_KEYDOWN;
            if (down && event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                (event.key.keysym.mod & KMOD_ALT) != 0) {
                applySystem({Kind::DisplayToggle});
                break;
            }
            if (std::uint8_t code = keyCodeFromScancode(event.key.keysym.scancode); code != 0) {
                applySystem({down ? Kind::KeyDown : Kind::KeyUp, code});
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // Held: relative motion. Free in a window: the game's cursor goes where the pointer
            // is (the renderer hands the position over in picture pixels).
            if (pointerHeld_) {
                applySystem({Kind::MouseMove, event.motion.xrel, event.motion.yrel});
            } else if (mouseCaptured_) {
                applySystem({Kind::MouseMove, event.motion.x - input_.cursorX(),
                             event.motion.y - input_.cursorY()});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const int index = buttonIndex(event.button.button); index >= 0) {
                applySystem(
                    {event.type == SDL_MOUSEBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp, index});
            }
            break;
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            applySystem({Kind::Wheel, notches});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            if (gamepads_) {
                gamepads_->handleEvent(event);
            }
            break;
        default:
            break;
        }
    }
    if (gamepads_ && clock_ != nullptr) {
        gamepads_->update(clock_->counter(), clock_->frequency());
    }
    // The quit message is the last to leave the queue, after everything posted before it.
    if (quitPending_) {
        quitPending_ = false;
        quitRemoved_ = true;
    }
}

} // namespace Platform
