/*
 * Checks how keys translate into the game's key codes, then drives a keyboard and a mouse with
 * scripted events instead of real hardware. Both devices are built on one window: inject hands it
 * an event, drain processes what is waiting, and the tests look at the devices only after that.
 * The keyboard must be acquired, which needs focus, before its table can be read. Reading has an
 * effect of its own, since it uses up the taps, motion and wheel turns gathered since the read
 * before.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/InputDevices.h"
#include "Platform/KeyCodes.h"
#include "Platform/SdlKeyMap.h"
#include "Platform/Window.h"

using Platform::InjectedEvent;
using Kind = Platform::InjectedEvent::Kind;

// Every key the game reads, by the code it reads it at, from SDL's scan code and from its name.
TEST(KeyMapping, EveryGameKeyHasItsCode) {
    struct Case {
        SDL_Scancode scancode;
        const char* name;
        std::uint8_t code;
    };
    // Left is the one entry with the high bit set: 0xCB is 0x4B plus 0x80, so a table cut to 7
    // bits would fail on it.
    const Case cases[] = {
        {SDL_SCANCODE_A, "A", 0x1E},           {SDL_SCANCODE_B, "B", 0x30},
        {SDL_SCANCODE_C, "C", 0x2E},           {SDL_SCANCODE_D, "D", 0x20},
        {SDL_SCANCODE_E, "E", 0x12},           {SDL_SCANCODE_F, "F", 0x21},
        {SDL_SCANCODE_G, "G", 0x22},           {SDL_SCANCODE_H, "H", 0x23},
        {SDL_SCANCODE_I, "I", 0x17},           {SDL_SCANCODE_J, "J", 0x24},
        {SDL_SCANCODE_K, "K", 0x25},           {SDL_SCANCODE_L, "L", 0x26},
        {SDL_SCANCODE_M, "M", 0x32},           {SDL_SCANCODE_N, "N", 0x31},
        {SDL_SCANCODE_O, "O", 0x18},           {SDL_SCANCODE_P, "P", 0x19},
        {SDL_SCANCODE_Q, "Q", 0x10},           {SDL_SCANCODE_R, "R", 0x13},
        {SDL_SCANCODE_S, "S", 0x1F},           {SDL_SCANCODE_T, "T", 0x14},
        {SDL_SCANCODE_U, "U", 0x16},           {SDL_SCANCODE_V, "V", 0x2F},
        {SDL_SCANCODE_W, "W", 0x11},           {SDL_SCANCODE_X, "X", 0x2D},
        {SDL_SCANCODE_Y, "Y", 0x15},           {SDL_SCANCODE_Z, "Z", 0x2C},
        {SDL_SCANCODE_SPACE, "Space", 0x39},   {SDL_SCANCODE_ESCAPE, "Escape", 0x01},
        {SDL_SCANCODE_RETURN, "Return", 0x1C}, {SDL_SCANCODE_1, "1", 0x02},
        {SDL_SCANCODE_0, "0", 0x0B},           {SDL_SCANCODE_LSHIFT, "LeftShift", 0x2A},
        {SDL_SCANCODE_LEFT, "Left", 0xCB},     {SDL_SCANCODE_F10, "F10", 0x44},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::keyCodeFromScancode(c.scancode), c.code) << c.name;
        EXPECT_EQ(Platform::keyCodeFromName(c.name), c.code) << c.name;
    }
    EXPECT_EQ(Platform::keyCodeFromName("space"), Platform::Key::Space) << "names ignore case";
    // An unknown name must give a result that tests false, not a code that could pass for a key.
    EXPECT_FALSE(Platform::keyCodeFromName("NoSuchKey"));
}

class InputDevicesTest : public ::testing::Test {
protected:
    // Declared first because both devices take the window when they are constructed; it is also
    // destroyed last, after them.
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    Platform::Keyboard keyboard{window};
    Platform::Mouse mouse{window};
};

TEST_F(InputDevicesTest, AcquireFailsWithoutFocusAndReportsAlreadyAcquiredFromTheSecondCall) {
    // Focus is taken away explicitly, so the test does not depend on how a new window starts.
    // Failure shows as a negative result.
    window.inject({Kind::FocusLost});
    window.drain();
    EXPECT_LT(keyboard.acquire(), 0);
    window.inject({Kind::FocusGained});
    window.drain();
    EXPECT_EQ(keyboard.acquire(), Platform::DeviceResult::Ok);
    EXPECT_EQ(keyboard.acquire(), Platform::DeviceResult::AlreadyAcquired);

    // Both events go through one drain, so focus is back when acquire is called. Ok instead of
    // AlreadyAcquired proves that the loss itself was noticed.
    window.inject({Kind::FocusLost});
    window.inject({Kind::FocusGained});
    window.drain();
    EXPECT_EQ(keyboard.acquire(), Platform::DeviceResult::Ok) << "focus loss unacquires";
}

TEST_F(InputDevicesTest, KeyTableAndMouseStateFollowTheEvents) {
    std::array<std::uint8_t, 256> keys{};
    // A marker value: a read that cleared or filled the table before failing would wipe it out.
    keys[5] = 0x77;
    EXPECT_LT(keyboard.getState(keys), 0);
    EXPECT_EQ(keys[5], 0x77) << "a failed read leaves the table alone";

    keyboard.acquire();
    mouse.acquire();
    window.inject({Kind::KeyDown, Platform::Key::A});
    window.inject({Kind::KeyDown, Platform::Key::Space});
    // Down and up arrive before any read, so a table of current states alone would miss this tap.
    window.inject({Kind::KeyUp, Platform::Key::Space});
    window.inject({Kind::MouseMove, 5, -3});
    window.inject({Kind::MouseMove, 2, 1});
    // Two notches at 120 units each, with the sign kept, give the -240 expected below. The two
    // moves add up to 5 + 2 = 7 and -3 + 1 = -2.
    window.inject({Kind::Wheel, -2});
    window.inject({Kind::ButtonDown, 0});
    window.drain();

    ASSERT_EQ(keyboard.getState(keys), Platform::DeviceResult::Ok);
    EXPECT_EQ(keys[Platform::Key::A], 0x80);
    EXPECT_EQ(keys[Platform::Key::Space], 0x80) << "pressed and released since the last read";

    Platform::MouseState state;
    ASSERT_EQ(mouse.getState(state), Platform::DeviceResult::Ok);
    EXPECT_EQ(state.dx, 7);
    EXPECT_EQ(state.dy, -2);
    EXPECT_EQ(state.wheel, -240);
    EXPECT_EQ(state.buttons[0], 0x80);
    EXPECT_EQ(state.buttons[1], 0x00);

    keyboard.getState(keys);
    EXPECT_EQ(keys[Platform::Key::Space], 0x00) << "a tap reads as down for one read only";
    EXPECT_EQ(keys[Platform::Key::A], 0x80);

    mouse.getState(state);
    EXPECT_EQ(state.dx, 0) << "motion is relative to the last read";
    EXPECT_EQ(state.wheel, 0);
    EXPECT_EQ(state.buttons[0], 0x80) << "buttons stay down until released";
}

TEST_F(InputDevicesTest, QuitMessageIsRemovedByTheDrainAfterItWasPosted) {
    window.postQuit(666);
    EXPECT_FALSE(window.quitRemoved());
    window.drain();
    EXPECT_TRUE(window.quitRemoved());
    EXPECT_EQ(window.quitCode(), 666);

    // A second window starts without the quit already seen on the first one.
    Platform::Window other{{true, Platform::DisplayMode::Windowed}};
    other.inject({Kind::Close});
    other.drain();
    EXPECT_TRUE(other.quitRemoved()) << "closing quits within the same drain";
    // No code was posted here: 111 is what a Close event gives by itself.
    EXPECT_EQ(other.quitCode(), 111);
}
