#pragma once
// Platform-internal: game controllers as one more source of the keyboard and mouse state.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

class InputState;
struct InjectedEvent;

// Every connected SDL game controller feeds the key table and mouse the game already reads:
// left stick or d-pad left/right hold A/D, the south button W (jump), Start Return, Back
// Escape; the right trigger holds the left mouse button, the shoulder buttons turn the wheel a
// notch, and the right stick moves the cursor. Controllers may come and go at any time.
class Gamepads {
public:
    // Stick travel ignored around the rest position (of 32767).
    static constexpr int kStickDeadZone = 8000;
    // A stick or trigger past half its travel counts as a pressed key or button.
    static constexpr int kPressThreshold = 16384;
    // A full tilt of the right stick crosses the picture (640 x 480) in this many seconds.
    static constexpr double kCursorCrossSeconds = 1.0;
    // Longer gaps between updates (a stalled loop) move the cursor no further than this.
    static constexpr double kMaxStepSeconds = 0.1;

    explicit Gamepads(InputState& input);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller support; false (and no controllers, ever) when it is unavailable.
    bool start();
    // Controller events of the drain; others are ignored.
    void handleEvent(const SDL_Event& event);
    // Moves the cursor by the right stick for the time since the last update.
    void update(std::int64_t counter, std::int64_t frequency);
    // The key table was cleared (focus loss): what the controllers still hold is set again at
    // their next event.
    void forgetApplied();
    int connected() const { return static_cast<int>(pads_.size()); }
    // Told every change the controllers make to the keys, buttons, wheel and cursor, as the
    // injected event with the same effect (a recording replays it).
    void setTap(std::function<void(const InjectedEvent&)> tap) { tap_ = std::move(tap); }

private:
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
        bool buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
        int axes[SDL_CONTROLLER_AXIS_MAX] = {};
    };
    // What the controllers hold together, as key codes and mouse button 0.
    struct Held {
        bool left = false, right = false, jump = false, enter = false, escape = false;
        bool fire = false;
    };

    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    Pad* find(SDL_JoystickID id);
    void apply();

    void tell(const InjectedEvent& event);

    InputState& input_;
    std::function<void(const InjectedEvent&)> tap_;
    std::vector<Pad> pads_;
    Held applied_;
    bool started_ = false;
    std::int64_t lastCounter_ = 0;
    double carryX_ = 0.0, carryY_ = 0.0;
};

} // namespace Platform
