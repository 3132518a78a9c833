#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/SoundBuffer.h"
#include "Sound/ByteStream.h"

namespace Platform {
class Audio;
}

namespace _SOUND {

struct WaveLoad {
    // The sound, or none when the file could not be read this far or its format not played.
    std::unique_ptr<Platform::SoundBuffer> buffer;
    // Why the file was not loaded as it stands (empty when it was); a buffer may still exist,
    // e.g. holding only the samples a cut-off file really has.
    std::string problem;
};

// What the sounds of one catalogue may make the game allocate, checked from the file's header
// before anything is read or converted: a file of a few megabytes at a very low rate would
// otherwise take gigabytes once converted to the device rate. Shared by the loading threads.
class SoundBudget {
public:
    // Longest sound, in seconds of playing time.
    static constexpr std::uint32_t kMaxSeconds = 10 * 60;
    // All sounds together: their own samples and the converted ones.
    static constexpr std::uint64_t kMaxTotalBytes = 256ull << 20;

    explicit SoundBudget(std::uint64_t totalBytes = kMaxTotalBytes) : left_(totalBytes) {}
    // Takes bytes from what is left; false (and nothing taken) when not that much is left.
    bool take(std::uint64_t bytes);
    void giveBack(std::uint64_t bytes) { left_ += bytes; }
    std::uint64_t left() const { return left_; }

private:
    std::atomic<std::uint64_t> left_;
};

// Reads a PCM WAV file from the stream: its "fmt " record, then its "data" chunk into one new
// buffer of the audio device. Stops at the first step that fails. Plain PCM only; the buffer
// gets no more bytes than the file really holds. A sound longer than kMaxSeconds, or one that
// does not fit what is left of the budget (when given), is refused before it is read; one that
// runs out of memory while loading is dropped. The problem says which.
WaveLoad loadWave(IByteStream& source, Platform::Audio& audio, SoundBudget* budget = nullptr);

} // namespace _SOUND
