#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Clock.h"
#include "Platform/InputDevices.h"
#include "Platform/KeyCodes.h"
#include "Platform/VirtualGamepad.h"
#include "Platform/Window.h"

using Pad = Platform::VirtualGamepad;
using Platform::Key::A;
using Platform::Key::D;
using Platform::Key::Escape;
using Platform::Key::Return;
using Platform::Key::W;

namespace {

// A headless window with controllers switched on, read through the game's own devices, paced
// by the manual clock.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.setClock(&clock);
        keyboard.acquire();
        mouse.acquire();
    }
    // One pass: 4 ms, the drain, then the devices read as the game reads them.
    void pass(double ms = 4.0) {
        clock.advanceMs(ms);
        window.drain();
        keyboard.getState(keys);
        mouse.getState(mouseState);
    }
    bool down(std::uint8_t key) const { return keys[key] == 0x80; }

    Platform::ManualClock clock;
    Platform::Window window{{true, Platform::DisplayMode::Windowed, 1, Platform::GamepadUse::On}};
    Platform::Keyboard keyboard{window};
    Platform::Mouse mouse{window};
    std::array<std::uint8_t, 256> keys{};
    Platform::MouseState mouseState;
};

} // namespace

TEST_F(GamepadTest, ButtonsAndSticksHoldTheKeysAndMouseButtonOfTheGame) {
    Pad pad;
    ASSERT_TRUE(pad.ok());
    pass();
    ASSERT_EQ(window.gamepadsConnected(), 1);

    struct Case {
        const char* what;
        void (*press)(Pad&, bool);
        std::uint8_t key; // 0: the left mouse button
    };
    const Case cases[] = {
        {"d-pad left", [](Pad& p, bool on) { p.setButton(Pad::Button::DpadLeft, on); }, A},
        {"d-pad right", [](Pad& p, bool on) { p.setButton(Pad::Button::DpadRight, on); }, D},
        {"left stick left", [](Pad& p, bool on) { p.setAxis(Pad::Axis::LeftX, on ? -30000 : 0); },
         A},
        {"left stick right", [](Pad& p, bool on) { p.setAxis(Pad::Axis::LeftX, on ? 30000 : 0); },
         D},
        {"south", [](Pad& p, bool on) { p.setButton(Pad::Button::South, on); }, W},
        {"start", [](Pad& p, bool on) { p.setButton(Pad::Button::Start, on); }, Return},
        {"back", [](Pad& p, bool on) { p.setButton(Pad::Button::Back, on); }, Escape},
        {"right trigger",
         [](Pad& p, bool on) { p.setAxis(Pad::Axis::RightTrigger, on ? 32767 : 0); }, 0},
    };
    for (const Case& c : cases) {
        c.press(pad, true);
        pass();
        if (c.key != 0) {
            EXPECT_TRUE(down(c.key)) << c.what;
        } else {
            EXPECT_EQ(mouseState.buttons[0], 0x80) << c.what;
        }
        c.press(pad, false);
        pass();
        if (c.key != 0) {
            EXPECT_FALSE(down(c.key)) << c.what << " released";
        } else {
            EXPECT_EQ(mouseState.buttons[0], 0x00) << c.what << " released";
        }
    }

    // A small tilt inside the dead zone holds nothing; half a tilt does.
    pad.setAxis(Pad::Axis::LeftX, -9000);
    pass();
    EXPECT_FALSE(down(A));
    pad.setAxis(Pad::Axis::LeftX, 0);
    pass();
}

TEST_F(GamepadTest, KeyboardAndControllerHoldTheSameKeyIndependently) {
    Pad pad;
    ASSERT_TRUE(pad.ok());
    pass();
    window.inject({Platform::InjectedEvent::Kind::KeyDown, D});
    pad.setButton(Pad::Button::DpadRight, true);
    pass();
    pad.setButton(Pad::Button::DpadRight, false);
    pass();
    EXPECT_TRUE(down(D)) << "the keyboard still holds D";
    window.inject({Platform::InjectedEvent::Kind::KeyUp, D});
    pass();
    EXPECT_FALSE(down(D));
}

TEST_F(GamepadTest, ShouldersStepTheWheelOneNotchPerPress) {
    Pad pad;
    ASSERT_TRUE(pad.ok());
    pass();
    pad.setButton(Pad::Button::RightShoulder, true);
    pass();
    EXPECT_EQ(mouseState.wheel, 120);
    pass();
    EXPECT_EQ(mouseState.wheel, 0) << "holding the shoulder is one step, not one per pass";
    pad.setButton(Pad::Button::RightShoulder, false);
    pad.setButton(Pad::Button::LeftShoulder, true);
    pass();
    EXPECT_EQ(mouseState.wheel, -120);
}

TEST_F(GamepadTest, FullTiltOfTheRightStickCrossesThePictureInAboutASecond) {
    Pad pad;
    ASSERT_TRUE(pad.ok());
    // From the bottom-left corner, so that the picture's edges (where the cursor stops) are a
    // whole crossing away.
    window.input().mouseMotion(-320, 240);
    pass();
    pad.setAxis(Pad::Axis::RightX, 32767);
    pad.setAxis(Pad::Axis::RightY, -32768);
    pass();
    int dx = 0, dy = 0;
    for (int i = 0; i < 250; ++i) { // 250 passes of 4 ms: one second
        pass();
        dx += mouseState.dx;
        dy += mouseState.dy;
    }
    EXPECT_NEAR(dx, 639, 4);
    EXPECT_NEAR(dy, -479, 4);

    // At rest (or inside the dead zone) the cursor stays where it is.
    pad.setAxis(Pad::Axis::RightX, 5000);
    pad.setAxis(Pad::Axis::RightY, 0);
    pass();
    pass(16.0);
    EXPECT_EQ(mouseState.dx, 0);
    EXPECT_EQ(mouseState.dy, 0);

    // A stalled loop does not throw the cursor across the screen.
    pad.setAxis(Pad::Axis::RightX, 32767);
    pass();
    pass(2000.0);
    EXPECT_LE(mouseState.dx, 64 + 1);
}

TEST_F(GamepadTest, UnpluggingReleasesWhatTheControllerHeldAndPluggingInIsSeen) {
    {
        Pad pad;
        ASSERT_TRUE(pad.ok());
        pass();
        pad.setButton(Pad::Button::South, true);
        pad.setAxis(Pad::Axis::RightTrigger, 32767);
        pass();
        ASSERT_TRUE(down(W));
    } // unplugged while held
    pass();
    pass();
    EXPECT_EQ(window.gamepadsConnected(), 0);
    EXPECT_FALSE(down(W));
    EXPECT_EQ(mouseState.buttons[0], 0x00);

    Pad second;
    ASSERT_TRUE(second.ok());
    pass();
    EXPECT_EQ(window.gamepadsConnected(), 1) << "a controller plugged in while playing";
    second.setButton(Pad::Button::Start, true);
    pass();
    EXPECT_TRUE(down(Return));
}

TEST_F(GamepadTest, QuickButtonTapBetweenTwoReadsIsSeenOnce) {
    Pad pad;
    ASSERT_TRUE(pad.ok());
    pass();
    pad.setButton(Pad::Button::South, true);
    clock.advanceMs(2);
    window.drain();
    pad.setButton(Pad::Button::South, false);
    pass();
    EXPECT_TRUE(down(W)) << "pressed and released between two reads";
    pass();
    EXPECT_FALSE(down(W));
}

TEST(GamepadUse, HeadlessWindowsIgnoreControllersUnlessAskedTo) {
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    Pad pad;
    ASSERT_TRUE(pad.ok());
    window.drain();
    EXPECT_EQ(window.gamepadsConnected(), 0);
}

// Keys and buttons are read once a step; a tap between two reads must not be lost.
TEST(QuickTaps, KeyOrButtonPressedAndReleasedSinceTheLastReadReadsDownOnce) {
    Platform::InputState input;
    std::array<std::uint8_t, 256> keys{};
    std::uint8_t buttons[Platform::InputState::kButtons] = {};

    input.keyEvent(W, true);
    input.keyEvent(W, false);
    input.button(0, true);
    input.button(0, false);
    EXPECT_FALSE(input.keyDown(W)) << "the key itself is up";
    input.readKeys(keys);
    input.readButtons(buttons);
    EXPECT_EQ(keys[W], 0x80);
    EXPECT_EQ(buttons[0], 0x80);
    input.readKeys(keys);
    input.readButtons(buttons);
    EXPECT_EQ(keys[W], 0x00);
    EXPECT_EQ(buttons[0], 0x00);
    EXPECT_EQ(input.presses(W), 1u);

    // A tap cut short by the focus going elsewhere is dropped with the key.
    input.keyEvent(W, true);
    input.releaseAll();
    input.readKeys(keys);
    EXPECT_EQ(keys[W], 0x00);
}

// Menus and pauses free the pointer in a window only; play, and full screen, hold it.
TEST(PointerFree, OnlyAWindowLetsThePointerFreeAndTheGameCursorFollowsIt) {
    Platform::Window window{{true, Platform::DisplayMode::FullscreenDesktop}};
    Platform::Mouse mouse{window};
    mouse.acquire();
    EXPECT_TRUE(window.pointerHeld());
    window.setPointerFree(true);
    EXPECT_TRUE(window.pointerHeld()) << "full screen keeps the pointer";
    window.toggleDisplayMode();
    EXPECT_FALSE(window.pointerHeld()) << "in a window the menu lets it free";
    window.setPointerFree(false);
    EXPECT_TRUE(window.pointerHeld());
    mouse.unacquire();
    EXPECT_FALSE(window.pointerHeld()) << "a mouse the game does not hold is not held";

    // A free pointer's position becomes the motion that brings the game's cursor there.
    Platform::InputState input;
    input.mouseMotion(10, -5);
    int dx, dy, wheel;
    input.takeMouseDeltas(dx, dy, wheel);
    input.mouseMotion(7, 7);
    input.discardMouseDeltas(); // never seen by the game: its cursor is still at (330, 235)
    input.moveCursorTo(100, 400);
    input.takeMouseDeltas(dx, dy, wheel);
    EXPECT_EQ(dx, 100 - 330);
    EXPECT_EQ(dy, 400 - 235);
    EXPECT_EQ(input.cursorX(), 100);
}

// The click that brings the window back is the window manager's, not a shot; a button still
// held once the game has the mouse again is the game's.
TEST(QuickTaps, TapsMadeBeforeTheDevicesAreAcquiredAreNotTheGames) {
    using Kind = Platform::InjectedEvent::Kind;
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    Platform::Keyboard keyboard{window};
    Platform::Mouse mouse{window};
    window.inject({Kind::FocusLost});
    window.drain();
    window.inject({Kind::FocusGained});
    window.inject({Kind::ButtonDown, 0});
    window.inject({Kind::ButtonUp, 0});
    window.inject({Kind::KeyDown, W});
    window.inject({Kind::KeyUp, W});
    window.inject({Kind::ButtonDown, 1});
    window.drain();
    ASSERT_EQ(keyboard.acquire(), Platform::DeviceResult::Ok);
    ASSERT_EQ(mouse.acquire(), Platform::DeviceResult::Ok);
    std::array<std::uint8_t, 256> keys{};
    Platform::MouseState state;
    keyboard.getState(keys);
    mouse.getState(state);
    EXPECT_EQ(keys[W], 0x00);
    EXPECT_EQ(state.buttons[0], 0x00);
    EXPECT_EQ(state.buttons[1], 0x80) << "still held";
}

// A recording hears the controllers through the window's tap; the events it writes, injected
// pass by pass into a window without controllers, give the game the same keys, buttons, wheel
// and cursor, a key held by the keyboard and a controller at once included.
TEST_F(GamepadTest, WhatTheControllersDoIsToldToTheTapAndReplaysToTheSameInput) {
    Pad pad;
    ASSERT_TRUE(pad.ok());
    std::vector<std::vector<Platform::InjectedEvent>> taken(1);
    window.setEventTap([&](const Platform::InjectedEvent& e) { taken.back().push_back(e); });
    Platform::Window replay{{true, Platform::DisplayMode::Windowed, 1, Platform::GamepadUse::Off}};
    Platform::Keyboard replayKeyboard{replay};
    Platform::Mouse replayMouse{replay};
    replayKeyboard.acquire();
    replayMouse.acquire();

    const std::function<void()> steps[] = {
        [] {},
        [&] { pad.setButton(Pad::Button::South, true); },
        [&] { window.inject({Platform::InjectedEvent::Kind::KeyDown, D}); },
        [&] { pad.setButton(Pad::Button::DpadRight, true); },
        [&] { pad.setButton(Pad::Button::DpadRight, false); }, // D still held by the keyboard
        [&] { pad.setButton(Pad::Button::RightShoulder, true); },
        [&] { pad.setAxis(Pad::Axis::RightTrigger, 32767); },
        [&] { pad.setAxis(Pad::Axis::RightX, 32767); },
        [&] { pad.setAxis(Pad::Axis::RightX, 0); },
        [&] { pad.setAxis(Pad::Axis::RightTrigger, 0); pad.setButton(Pad::Button::South, false); },
    };
    int padEvents = 0;
    for (const auto& step : steps) {
        step();
        pass(16.0);
        // What the window took from the system in this pass, plus what the test injected
        // (which a recording's own script holds).
        std::vector<Platform::InjectedEvent> events = taken.back();
        taken.emplace_back();
        for (const auto& e : events) {
            padEvents += e.fromGamepad ? 1 : 0;
            replay.inject(e);
        }
        if (&step == &steps[2]) {
            replay.inject({Platform::InjectedEvent::Kind::KeyDown, D});
        }
        replay.drain();
        std::array<std::uint8_t, 256> replayed{};
        Platform::MouseState replayedMouse;
        replayKeyboard.getState(replayed);
        replayMouse.getState(replayedMouse);
        const auto at = std::to_string(&step - steps);
        EXPECT_EQ(replayed, keys) << "step " << at;
        EXPECT_EQ(replayedMouse.dx, mouseState.dx) << "step " << at;
        EXPECT_EQ(replayedMouse.dy, mouseState.dy) << "step " << at;
        EXPECT_EQ(replayedMouse.wheel, mouseState.wheel) << "step " << at;
        EXPECT_EQ(replayedMouse.buttons[0], mouseState.buttons[0]) << "step " << at;
    }
    EXPECT_GE(padEvents, 6);
}
