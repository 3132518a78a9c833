#include "Game/Pause.h"

#include "Game/Game.h"
#include "Game/Input.h"
#include "Graphics/Graphics.h"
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
      keyPresses_(window.input().presses(Platform::Key::P)),
      escapePresses_(window.input().presses(Platform::Key::Escape)),
      focusLosses_(window.focusLosses()) {}

Pause::~Pause() = default;

bool Pause::pass(bool playing) {
    // Presses and focus losses are counted: one that came and went within a drain still counts.
    const unsigned presses = window_.input().presses(Platform::Key::P);
    const bool pressed = presses != keyPresses_;
    keyPresses_ = presses;
    const unsigned escapes = window_.input().presses(Platform::Key::Escape);
    const bool escaped = escapes != escapePresses_;
    escapePresses_ = escapes;
    const unsigned losses = window_.focusLosses();
    const bool lostFocus = losses != focusLosses_;
    focusLosses_ = losses;

    if (!playing) {
        if (paused_) {
            end();
        }
        return false;
    }
    // Escape in play pauses rather than throwing the run away; a second Escape quits.
    if (paused_ && escaped) {
        window_.postQuit(Input::kEscapeQuitCode);
    }
    if (!paused_) {
        if (lostFocus || !window_.hasFocus()) {
            begin(Reason::Focus);
        } else if (pressed || escaped) {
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

// The last frame of play is dimmed once and then shown again on every pass.
void Pause::show() {
    if (device_ == nullptr) {
        return;
    }
    device_->continueFrame();
    if (!dimmed_) {
        dimmed_ = true;
        device_->fillRect(0, 0, Platform::Renderer::kFrameWidth, Platform::Renderer::kFrameHeight,
                          kDimColour);
        const int middle = Platform::Renderer::kFrameHeight / 2;
        const int width = Platform::Renderer::kFrameWidth;
        // In the game's pixel face, as all the HUD's text; the font file only without it.
        if (gGame != nullptr && gGame->mGraphics != nullptr) {
            Renderer& text = gGame->mGraphics->renderer();
            text.drawLabel((width - text.labelWidth(kText, kTextScale)) / 2,
                           middle - text.labelHeight(kTextScale), kText, kTextColour, kTextScale);
            text.drawLabel((width - text.labelWidth(kHint, kHintScale)) / 2, middle + kHintGap,
                           kHint, kTextColour, kHintScale);
        } else {
            if (!fontTried_) {
                fontTried_ = true;
                font_ = device_->openFont(kFontFile, kTextHeight);
                hintFont_ = device_->openFont(kFontFile, kHintHeight);
            }
            if (font_) {
                device_->drawText(*font_, (width - device_->textWidth(*font_, kText)) / 2,
                                  middle - font_->height(), kText, kTextColour);
            }
            if (hintFont_) {
                device_->drawText(*hintFont_, (width - device_->textWidth(*hintFont_, kHint)) / 2,
                                  middle + kHintGap, kHint, kTextColour);
            }
        }
    }
    device_->endFrame();
}
