#include "Platform/Window.h"

#include <cstdio>

#include "Platform/SdlKeyMap.h"
#include "Platform/SdlWindow.h"

namespace Platform {

Window::Window(const WindowConfig& config)
    : native_(std::make_unique<Native>()), mode_(config.mode), headless_(config.headless) {
    // Without a named driver SDL silently picks another one when there is no display.
    if (headless_) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Skarnveil: cannot start the video system: %s\n", SDL_GetError());
        return;
    }
    // A game window on a driver that shows nothing could never be seen, closed or quit.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!headless_ && driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
         SDL_strcmp(driver, "evdev") == 0)) {
        std::fprintf(stderr, "Skarnveil: the video driver '%s' shows no window\n", driver);
        return;
    }
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!headless_ && mode_ == DisplayMode::FullscreenDesktop) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    native_->window = SDL_CreateWindow("Skarnveil", 100, 100, kWidth, kHeight, flags);
    if (native_->window == nullptr) {
        std::fprintf(stderr, "Skarnveil: cannot create the window: %s\n", SDL_GetError());
    }
    // A headless window has no window manager to give it focus; it always has it.
    focused_ = headless_;
}

Window::~Window() {
    if (native_->window != nullptr) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_DestroyWindow(native_->window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::ok() const {
    return native_->window != nullptr;
}

void Window::show() {
    if (native_->window != nullptr) {
        SDL_ShowWindow(native_->window);
        if (!headless_) {
            SDL_RaiseWindow(native_->window);
        }
    }
    shown_ = true;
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
        ++focusLosses_;
    }
    focused_ = focused;
    if (!focused_) {
        setMouseCaptured(false);
    }
}

void Window::setMouseCaptured(bool captured) {
    if (captured == mouseCaptured_) {
        return;
    }
    mouseCaptured_ = captured;
    if (!headless_) {
        SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
        SDL_ShowCursor(captured ? SDL_DISABLE : SDL_ENABLE);
    }
}

void Window::setDisplayMode(DisplayMode mode) {
    mode_ = mode;
    if (native_->window == nullptr || headless_) {
        return;
    }
    if (mode == DisplayMode::FullscreenDesktop) {
        SDL_SetWindowFullscreen(native_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(native_->window, 0);
        SDL_SetWindowSize(native_->window, kWidth, kHeight);
    }
}

void Window::toggleDisplayMode() {
    setDisplayMode(mode_ == DisplayMode::Windowed ? DisplayMode::FullscreenDesktop
                                                  : DisplayMode::Windowed);
}

void Window::inject(const InjectedEvent& event) {
    injected_.push_back(event);
}

void Window::applyInjected(const InjectedEvent& e) {
    using Kind = InjectedEvent::Kind;
    switch (e.kind) {
    case Kind::KeyDown:
        input_.keyEvent(static_cast<std::uint8_t>(e.a), true);
        break;
    case Kind::KeyUp:
        input_.keyEvent(static_cast<std::uint8_t>(e.a), false);
        break;
    case Kind::MouseMove:
        input_.mouseMotion(e.a, e.b);
        break;
    case Kind::ButtonDown:
        input_.button(e.a, true);
        break;
    case Kind::ButtonUp:
        input_.button(e.a, false);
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
    }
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
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            postQuit(kCloseQuitCode);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                postQuit(kCloseQuitCode);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                setFocus(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !headless_) {
                setFocus(false);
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
                toggleDisplayMode();
                break;
            }
            if (std::uint8_t code = keyCodeFromScancode(event.key.keysym.scancode); code != 0) {
                input_.keyEvent(code, down);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (mouseCaptured_) {
                input_.mouseMotion(event.motion.xrel, event.motion.yrel);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            input_.button(buttonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            input_.wheel(notches);
            break;
        }
        default:
            break;
        }
    }
    // The quit message is the last to leave the queue, after everything posted before it.
    if (quitPending_) {
        quitPending_ = false;
        quitRemoved_ = true;
    }
}

} // namespace Platform
