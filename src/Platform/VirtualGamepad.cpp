/*
 * Attaches a virtual joystick to SDL and feeds it button and axis values. From a successful
 * construction until unplug the object holds one reference on SDL's joystick subsystem. A failed
 * construction gives back what it had taken and leaves joystick_ null, which turns the setters and
 * unplug into no-ops.
 */
#include "Platform/VirtualGamepad.h"

#include <SDL.h>

namespace Platform {

namespace {
SDL_Joystick* native(void* p) {
    return static_cast<SDL_Joystick*>(p);
}
} // namespace

VirtualGamepad::VirtualGamepad() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        return;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Skarnveil virtual controller";
    const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex < 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return;
    }
    joystick_ = SDL_JoystickOpen(deviceIndex);
    if (joystick_ == nullptr) {
        SDL_JoystickDetachVirtual(deviceIndex);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
}

VirtualGamepad::~VirtualGamepad() {
    unplug();
}

void VirtualGamepad::unplug() {
    if (joystick_ == nullptr) {
        return;
    }
    // Find our device's current index: others may have come and gone since.
    const SDL_JoystickID id = SDL_JoystickInstanceID(native(joystick_));
    // The handle is invalid after this, so the instance id has to be read first.
    SDL_JoystickClose(native(joystick_));
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    // Balances the constructor's init; the null check at the top keeps a second unplug from
    // releasing it again.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualGamepad::setButton(Button button, bool down) {
    if (joystick_ != nullptr) {
        // The enum value serves as SDL's button index, so Button must keep SDL's order.
        SDL_JoystickSetVirtualButton(native(joystick_), static_cast<int>(button), down ? 1 : 0);
    }
}

void VirtualGamepad::setAxis(Axis axis, int value) {
    if (joystick_ != nullptr) {
        // Clamped before narrowing: 40000 becomes 32767, where a bare cast would wrap to -25536.
        SDL_JoystickSetVirtualAxis(native(joystick_), static_cast<int>(axis),
                                   static_cast<Sint16>(SDL_clamp(value, -32768, 32767)));
    }
}

} // namespace Platform
