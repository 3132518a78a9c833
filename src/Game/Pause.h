#pragma once

#include <cstdint>
#include <memory>

class TickTimer;
namespace Platform {
class Font;
class Renderer;
class Window;
} // namespace Platform

// Pausing play: P, Escape, or the window losing the focus, stops the game's clock; no step runs
// and the window shows the last picture of play dimmed, with "Paused" in the middle and what to
// do below it. P resumes, and so does the focus coming back after a pause it caused; Escape during
// a pause quits. The clock's handles skip the paused time,
// so the first step after resuming is an ordinary one and nothing timed moves on meanwhile.
class Pause {
public:
    static constexpr const char* kText = "Paused";
    static constexpr const char* kHint = "ESCAPE AGAIN TO QUIT \xC2\xB7 P TO RESUME";
    static constexpr std::uint32_t kDimColour = 0xA0000000; // black at 5/8 alpha
    static constexpr int kTextHeight = 48;
    static constexpr int kHintHeight = 16;
    static constexpr int kHintGap = 12;
    static constexpr int kTextScale = 6;
    static constexpr int kHintScale = 2;

    // device may be null (nothing drawn).
    Pause(Platform::Window& window, TickTimer& timer, Platform::Renderer* device);
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

    // Once a pass, after the drain, told whether the game is playing. True while paused: the
    // pass then makes no step (the paused frame has been shown instead).
    bool pass(bool playing);
    bool paused() const { return paused_; }

private:
    enum class Reason { Key, Focus };
    void begin(Reason reason);
    void end();
    void show();

    Platform::Window& window_;
    TickTimer& timer_;
    Platform::Renderer* device_;
    std::unique_ptr<Platform::Font> font_;
    std::unique_ptr<Platform::Font> hintFont_;
    bool fontTried_ = false;
    bool paused_ = false;
    bool dimmed_ = false;
    Reason reason_ = Reason::Key;
    unsigned keyPresses_ = 0;
    unsigned escapePresses_ = 0;
    unsigned focusLosses_ = 0;
};
