// The sound loader: a WAV file read into a buffer of the mixer, which then plays it a little.
#include "FuzzInput.h"
#include "Platform/Audio.h"
#include "Platform/SoundBuffer.h"
#include "Sound/MemoryByteStream.h"
#include "Sound/WaveLoader.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<Platform::Audio> audio = Platform::Audio::openManual();
    _SOUND::CMemoryByteStream source(std::span<const std::uint8_t>(data, size));
    _SOUND::WaveLoad load = _SOUND::loadWave(source, *audio);
    if (load.buffer) {
        // A buffer never holds more than the file.
        FUZZ_CHECK(load.buffer->size() <= size);
        load.buffer->play(true);
        audio->advance(20.0);
        load.buffer->setPosition(load.buffer->size() / 2);
        audio->advance(20.0);
        load.buffer->stop();
    }
    return 0;
}
