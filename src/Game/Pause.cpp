#include "Game/Pause.h"

#include "Game/Input.h"
#include "Platform/Font.h"
#include "Platform/KeyCodes.h"
#include "Platform/Renderer.h"
#include "Platform/Window.h"
#include "Time/TickTimer.h"

namespace {
constexpr const char* kFontFile = "LiberationSans-Regular.ttf";
constexpr std::uint32_t kTextColour = 0xFFFFFFFF;
} // namespace

Pause::Pause(Platform::Window& window, TickTimer& timer, Platform::Renderer* device)
    : window_(window), timer_(timer), device_(device),
      keyPresses_(window.input().presses(Platform::Key::P)), focusLosses_(window.focusLosses()) {}

Pause::~Pause() = default;

bool Pause::pass(bool playing) {
    // Presses and focus losses are counted: one that came and went within a drain still counts.
    const unsigned presses = window_.input().presses(Platform::Key::P);
    const bool pressed = presses != keyPresses_;
    keyPresses_ = presses;
    const unsigned losses = window_.focusLosses();
    const bool lostFocus = losses != focusLosses_;
    focusLosses_ = losses;

    if (!playing) {
        if (paused_) {
            end();
        }
        return false;
    }
    if (!paused_) {
        if (lostFocus || !window_.hasFocus()) {
            begin(Reason::Focus);
        } else if (pressed) {
            begin(Reason::Key);
        }
    } else if (window_.hasFocus()) {
        // A pause the player asked for outlasts a trip to another window; one the focus caused
        // ends when it comes back.
        if (pressed || (reason_ == Reason::Focus && !lostFocus)) {
            end();
        }
    }
    if (!paused_) {
        return false;
    }
    // Escape still quits, as it does everywhere else in the game.
    if (window_.input().keyDown(Platform::Key::Escape)) {
        window_.postQuit(Input::kEscapeQuitCode);
    }
    show();
    return true;
}

void Pause::begin(Reason reason) {
    paused_ = true;
    reason_ = reason;
    dimmed_ = false;
    timer_.pause();
}

void Pause::end() {
    paused_ = false;
    timer_.resume();
}

// The last frame of play is dimmed and shown once; it is shown again only when the window asks
// for it (exposed, resized, switched between full screen and window).
void Pause::show() {
    if (device_ == nullptr) {
        return;
    }
    const unsigned redraws = window_.redrawRequests();
    if (dimmed_ && redraws == shownRedraws_) {
        return;
    }
    shownRedraws_ = redraws;
    if (!dimmed_ && beforeDim_) {
        beforeDim_();
    }
    device_->continueFrame();
    if (!dimmed_) {
        dimmed_ = true;
        device_->fillRect(0, 0, Platform::Renderer::kFrameWidth, Platform::Renderer::kFrameHeight,
                          kDimColour);
        if (!fontTried_) {
            fontTried_ = true;
            font_ = device_->openFont(kFontFile, kTextHeight);
        }
        if (font_) {
            const int width = device_->textWidth(*font_, kText);
            device_->drawText(*font_, (Platform::Renderer::kFrameWidth - width) / 2,
                              (Platform::Renderer::kFrameHeight - font_->height()) / 2, kText,
                              kTextColour);
        }
    }
    device_->endFrame();
}
