#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Game/MouseCursor.h"
#include "Platform/InputDevices.h"

namespace Platform {
class Window;
}
namespace _GRAPHICS {
struct Image;
}

// Reads the keyboard and the mouse once per pass and turns them into everything the user can
// do: steering, jumping, attacking and changing weapons, the title menu's buttons, the letters
// of a high-score name, the invulnerability and level keys, and Escape.
class Input {
public:
    static constexpr int kEscapeQuitCode = 666;
    static constexpr int kNoMouseQuitCode = 333;

    // A menu button's area on the screen, bounds included.
    struct Button {
        int left, right, top, bottom;
        bool contains(float x, float y) const {
            return x >= static_cast<float>(left) && x <= static_cast<float>(right) &&
                   y >= static_cast<float>(top) && y <= static_cast<float>(bottom);
        }
    };
    static constexpr Button START_BUTTON{50, 181, 245, 277};
    static constexpr Button CREDITS_BUTTON{48, 181, 284, 314};
    static constexpr Button QUIT_BUTTON{50, 181, 324, 353};

    Input(Platform::Window& window, const _GRAPHICS::Image* cursorImage);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void initCursor();
    // Drops the taps not yet read and makes every key and button held now read as up until it
    // is let go: input made during a blocking wait does not act once the wait is over.
    void latchHeldInput();
    // True only when both devices report that they were already acquired.
    bool acquire();
    void update();

    bool held(std::uint8_t key) const { return (mKeys[key] & 0x80) != 0; }
    bool newlyPressed(std::uint8_t key) const { return held(key) && (mPrevKeys[key] & 0x80) == 0; }
    // The menu's button shown highlighted and taken by Return: 0 Start, 1 Credits, 2 Quit. The
    // cursor moved onto a button picks it, and so do the Up and Down keys.
    int menuChoice() const { return menuChoice_; }
    MouseCursor& cursor() { return mCursor; }
    const MouseCursor& cursor() const { return mCursor; }
    std::int32_t result() const { return mResult; }
    // The music's level for a second after - or = changed it, e.g. "MUSIC 70"; else empty.
    std::string volumeText() const;

private:
    void enterName();
    void commands();
    void menuButtons();
    void startPlaying();
    void leaveGameOver();
    void chooseInMenu();
    void pressMenuButton(int button);
    void volumeKeys();

    Platform::Window& window_;
    std::int32_t mResult = Platform::DeviceResult::Ok;
    Platform::Keyboard mKeyboard;
    MouseCursor mCursor;
    std::array<std::uint8_t, 256> mKeys{};
    std::array<std::uint8_t, 256> mPrevKeys{};
    std::array<bool, 256> latchedKeys_{};
    int menuChoice_ = 0;
    std::int64_t volumeShownUntilMs_ = -1; // on the game's clock
};
