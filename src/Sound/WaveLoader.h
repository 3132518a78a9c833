#pragma once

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

// Reads a PCM WAV file from the stream: its "fmt " record, then its "data" chunk into one new
// buffer of the audio device. Stops at the first step that fails. Plain PCM only; the buffer
// gets no more bytes than the file really holds.
WaveLoad loadWave(IByteStream& source, Platform::Audio& audio);

} // namespace _SOUND
