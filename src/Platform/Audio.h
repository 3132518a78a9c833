#pragma once

#include "Platform/SoundBuffer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Platform {

// The sound device: every sound buffer it creates is mixed into one stereo int16 stream at
// rate(). Either the real SDL device mixes in its own thread, or — with no device (manual mode,
// or a device that failed to open) — nothing mixes until advance() or render() is called.
class Audio {
public:
    static constexpr int kDefaultRate = 44100;

    // Opens the default playback device; the caller picks the SDL audio driver beforehand. If
    // that fails (no sound server, no card) the object still works, silently: deviceOpen() is
    // false and sounds progress only through advance().
    static std::unique_ptr<Audio> open(int preferredRate = kDefaultRate);
    // No device at all: mixing runs by hand at the given rate (tests, headless runs).
    static std::unique_ptr<Audio> openManual(int rate = kDefaultRate);
    // Mixed by hand on the caller's clock, as openManual, and what advance() mixes is queued on
    // the playback device: what plays, stops and ends depends on that clock only, never on the
    // device, so a recorded run and its replay hear the same while the player hears it too.
    // Without a device it is openManual.
    static std::unique_ptr<Audio> openQueued(int preferredRate = kDefaultRate);
    // Queued output is dropped instead of played (a replay faster or slower than the game).
    void setQueueMuted(bool muted) { queueMuted_ = muted; }

    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool deviceOpen() const { return device_ != 0 || queueDevice_ != 0; }
    int rate() const;

    // A buffer of the given size in bytes holding PCM in the given format. Supported: plain PCM,
    // 1 or 2 channels, 8 (unsigned) or 16 (signed) bits, any rate the converter accepts, at most
    // kMaxBufferBytes. Null otherwise; std::bad_alloc when there is not the memory for it.
    static constexpr std::uint32_t kMaxBufferBytes = 0x0FFFFFFF;
    std::unique_ptr<SoundBuffer> createBuffer(const WaveFormat& format, std::uint32_t bytes);

    // Without a device: mixes (and discards) that much time, keeping fractions of a frame for
    // the next call, so sounds progress and end deterministically. Does nothing while a device
    // is open (its own thread mixes).
    void advance(double milliseconds);
    // Without a device: mixes out.size() / 2 frames into out. With a device: fills silence.
    void render(std::span<std::int16_t> out);

private:
    Audio(std::shared_ptr<AudioShared> shared, std::uint32_t device);

    std::shared_ptr<AudioShared> shared_;
    void queue(std::span<const std::int16_t> frames, bool anyPlaying);

    std::uint32_t device_ = 0; // 0: no device
    std::uint32_t queueDevice_ = 0; // the device fed by advance(), or 0
    bool queueMuted_ = false;
    double pendingFrames_ = 0.0;
    std::vector<std::int16_t> scratch_;
};

} // namespace Platform
