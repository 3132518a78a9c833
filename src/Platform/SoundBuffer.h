#pragma once

#include "Platform/Mixer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Platform {

// A PCM wave format as stored in a WAV file's "fmt " chunk (all fields little-endian there).
struct WaveFormat {
    static constexpr std::uint16_t kPcm = 1;

    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;

    // Decodes the chunk's bytes in file order: 16 bytes (plain PCM) or 18 (with the extra size).
    // Fields beyond the bytes given stay 0.
    static WaveFormat fromBytes(std::span<const std::uint8_t> bytes);
};

struct AudioShared;

// One playable sound: the file's PCM in its own format, and a single voice playing it at the
// device rate. Created by Audio::createBuffer. Thread-safe against the device's mixing; call
// it from one thread. It may outlive the Audio that made it: it then no longer advances.
//
// Play position after a sound ends by itself: a non-looping buffer that plays to its end stops
// and is rewound to 0, so a later play() starts it from the beginning. stop() keeps the
// position; only setPosition() rewinds a stopped buffer.
class SoundBuffer {
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    const WaveFormat& format() const { return format_; }
    std::uint32_t size() const { return bytes_; }

    // Hands out the whole buffer for writing PCM in the buffer's own format (before the first
    // unlock its bytes are not yet defined). Fails while already locked. The sound keeps playing
    // its previous contents until unlock.
    bool lock(void** data, std::uint32_t* size);
    // Ends a lock: data must be the pointer lock gave and bytesWritten at most its size. The
    // whole buffer (bytes never written are silence) is converted to the device format here,
    // once. Fails on a foreign pointer, too many bytes, or a conversion that cannot be done.
    bool unlock(void* data, std::uint32_t bytesWritten);

    // Starts playing from the current position; if already playing it keeps playing from where
    // it is and only the looping flag changes. An empty buffer does not start.
    void play(bool loop);
    void stop();
    bool isPlaying() const;

    // Position as a byte offset in the buffer's own format (0 = start), at most size(); rounded
    // to whole frames. Fails beyond the end.
    bool setPosition(std::uint32_t byteOffset);
    std::uint32_t position() const;

    // Hundredths of a decibel: 0 = as recorded, -10000 = silent; gain = 10^(volume / 2000).
    // Values outside that range fail and leave the volume unchanged.
    static constexpr int kVolumeMin = -10000;
    static constexpr int kVolumeMax = 0;
    bool setVolume(int hundredthsOfDecibel);
    int volume() const;

private:
    friend class Audio;
    // The format has been checked by Audio::createBuffer.
    SoundBuffer(std::shared_ptr<AudioShared> shared, const WaveFormat& format, std::uint32_t bytes);

    std::uint32_t frameBytes() const;
    std::uint32_t sourceFrames() const;
    std::uint8_t* pcmBytes() { return reinterpret_cast<std::uint8_t*>(pcm_.data()); }
    // Before the first unlock the voice has no samples of its own yet: it gets its silence
    // only when asked to play, so that loading never writes a buffer's length twice.
    void ensureVoiceSamples(); // with shared_->mutex held

    std::shared_ptr<AudioShared> shared_;
    WaveFormat format_;
    std::uint32_t bytes_ = 0;
    // The file's own samples, kept for a later lock; int16 storage so that PCM already in the
    // device format can become the voice's samples without a copy (pcmInVoice_).
    SampleVector pcm_;
    bool pcmInVoice_ = false;
    bool filled_ = false; // unlocked at least once
    std::size_t silentFrames_ = 0;
    bool locked_ = false;
    int volume_ = 0;
    Voice voice_; // guarded by shared_->mutex
};

} // namespace Platform
