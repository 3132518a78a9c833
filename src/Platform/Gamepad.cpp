/*
 * Turns SDL controller input into key, mouse button, wheel and cursor changes on the shared
 * InputState, and passes the same changes to an optional tap. Device, button and axis events
 * update the stored state of one pad; apply() then merges the pads into one Held and sends only
 * what differs from applied_. The right stick works by time instead: update() reads the stored
 * axes and turns tilt and elapsed counter ticks into cursor pixels. Pads enter the list only
 * through device-added events, so nothing is held until those have been handled.
 */
#include "Platform/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "Platform/InputState.h"
#include "Platform/KeyCodes.h"
#include "Platform/Window.h"

namespace Platform {

namespace {

constexpr double kPictureWidth = 640.0;
constexpr double kPictureHeight = 480.0;

// -1..1 past the dead zone, so that the cursor starts slowly at the edge of the dead zone.
double stickValue(int raw) {
    // A raw axis reaches -32768, whose magnitude is one more than the positive end; the cap keeps
    // the result within -1..1.
    const int magnitude = std::min(std::abs(raw), 32767);
    if (magnitude <= Gamepads::kStickDeadZone) {
        return 0.0;
    }
    // A raw value of 8001 gives almost 0, 20384 gives about 0.5 and 32767 gives 1.
    const double v = static_cast<double>(magnitude - Gamepads::kStickDeadZone) /
                     static_cast<double>(32767 - Gamepads::kStickDeadZone);
    return raw < 0 ? -v : v;
}

} // namespace

Gamepads::Gamepads(InputState& input) : input_(input) {}

Gamepads::~Gamepads() {
    for (Pad& pad : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    // Quit only balances an init that succeeded, and comes after the controllers are closed.
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool Gamepads::start() {
    if (started_) {
        return true;
    }
    // Controllers present now announce themselves with device-added events at the next drain.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

// The pointer leads into pads_, so it holds only until open() or close() changes the vector.
Gamepads::Pad* Gamepads::find(SDL_JoystickID id) {
    for (Pad& pad : pads_) {
        if (pad.id == id) {
            return &pad;
        }
    }
    return nullptr;
}

void Gamepads::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    // The device index serves only for opening; later events name the controller by its instance
    // id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (find(id) != nullptr) { // announced twice: keep the first
        // SDL counts opens of the same controller, so this gives back the extra one and the first
        // pad's handle stays valid.
        SDL_GameControllerClose(controller);
        return;
    }
    Pad pad{id, controller};
    // A controller plugged in with a button already down counts it from now on.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        pad.buttons[b] =
            SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b)) != 0;
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        pad.axes[a] = SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(a));
    }
    pads_.push_back(pad);
    apply();
}

void Gamepads::close(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) {
        return;
    }
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    apply(); // whatever it held is let go
}

void Gamepads::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Pad* pad = find(event.cbutton.which);
        const int b = event.cbutton.button;
        if (pad == nullptr || b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) {
            break;
        }
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // Compares with the stored state before it is overwritten below, so a repeated down event
        // turns no second notch.
        if (down && !pad->buttons[b]) {
            // The shoulders step through the weapons like one notch of the wheel.
            if (b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
                input_.wheel(1);
                tell({InjectedEvent::Kind::Wheel, 1});
            } else if (b == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) {
                input_.wheel(-1);
                tell({InjectedEvent::Kind::Wheel, -1});
            }
        }
        pad->buttons[b] = down;
        apply();
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Pad* pad = find(event.caxis.which);
        const int a = event.caxis.axis;
        if (pad == nullptr || a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) {
            break;
        }
        pad->axes[a] = event.caxis.value;
        apply();
        break;
    }
    default:
        break;
    }
}

// Sets every key and button the controllers hold together that changed since the last time.
void Gamepads::apply() {
    // Starts with nothing held and ORs in each pad, so a key stays down until the last pad holding
    // it lets go.
    Held now;
    for (const Pad& p : pads_) {
        now.left |= p.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT] ||
                    p.axes[SDL_CONTROLLER_AXIS_LEFTX] <= -kPressThreshold;
        now.right |= p.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] ||
                     p.axes[SDL_CONTROLLER_AXIS_LEFTX] >= kPressThreshold;
        now.jump |= p.buttons[SDL_CONTROLLER_BUTTON_A];
        now.enter |= p.buttons[SDL_CONTROLLER_BUTTON_START];
        now.escape |= p.buttons[SDL_CONTROLLER_BUTTON_BACK];
        now.fire |= p.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] >= kPressThreshold;
    }
    const auto key = [this](bool before, bool after, std::uint8_t code) {
        if (before != after) {
            // The Gamepad source has its own bit: a key held by keyboard and pad has mask 3, and
            // the pad's release leaves 1, still down.
            input_.keyEvent(code, after, InputSource::Gamepad);
            tell({after ? InjectedEvent::Kind::KeyDown : InjectedEvent::Kind::KeyUp, code, 0, true});
        }
    };
    key(applied_.left, now.left, Key::A);
    key(applied_.right, now.right, Key::D);
    key(applied_.jump, now.jump, Key::W);
    key(applied_.enter, now.enter, Key::Return);
    key(applied_.escape, now.escape, Key::Escape);
    if (applied_.fire != now.fire) {
        input_.button(0, now.fire, InputSource::Gamepad);
        tell({now.fire ? InjectedEvent::Kind::ButtonDown : InjectedEvent::Kind::ButtonUp, 0, 0,
              true});
    }
    // Stored last, since the comparisons above need the previous state.
    applied_ = now;
}

void Gamepads::tell(const InjectedEvent& event) {
    // Calling an empty std::function would throw.
    if (tap_) {
        tap_(event);
    }
}

void Gamepads::forgetApplied() {
    applied_ = Held{};
}

void Gamepads::update(std::int64_t counter, std::int64_t frequency) {
    const std::int64_t last = lastCounter_;
    lastCounter_ = counter;
    // The first call, or a counter that did not advance, gives no usable interval; the new counter
    // is already stored for the next call.
    if (last == 0 || frequency <= 0 || counter <= last || pads_.empty()) {
        carryX_ = carryY_ = 0.0;
        return;
    }
    // With the 0.1 s cap, one update at full tilt moves at most about 64 pixels across and 48
    // down.
    const double seconds = std::min(
        static_cast<double>(counter - last) / static_cast<double>(frequency), kMaxStepSeconds);
    double x = 0.0, y = 0.0;
    for (const Pad& p : pads_) {
        x += stickValue(p.axes[SDL_CONTROLLER_AXIS_RIGHTX]);
        y += stickValue(p.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
    }
    // Two pads pushed the same way move the cursor no faster than one.
    x = std::clamp(x, -1.0, 1.0);
    y = std::clamp(y, -1.0, 1.0);
    // Whole pixels go to the cursor; the fraction waits for the next update.
    carryX_ += x * kPictureWidth / kCursorCrossSeconds * seconds;
    carryY_ += y * kPictureHeight / kCursorCrossSeconds * seconds;
    // Truncation goes toward zero, so both directions behave alike. At full tilt and 60 updates a
    // second, the first step of 10.67 moves 10 and keeps 0.67; the next reaches 11.33 and moves
    // 11.
    const double dx = std::trunc(carryX_), dy = std::trunc(carryY_);
    carryX_ -= dx;
    carryY_ -= dy;
    if (dx != 0.0 || dy != 0.0) {
        input_.mouseMotion(static_cast<int>(dx), static_cast<int>(dy));
        tell({InjectedEvent::Kind::MouseMove, static_cast<int>(dx), static_cast<int>(dy)});
    }
}

} // namespace Platform
