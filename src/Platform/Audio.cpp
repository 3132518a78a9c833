#include "Platform/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>

namespace Platform {

// What the device's mixing thread shares with the buffers. Owned jointly by the Audio and its
// buffers so that either may go first.
struct AudioShared {
    std::mutex mutex;
    std::vector<Voice*> voices;
    int rate = Audio::kDefaultRate;
};

namespace {

constexpr int kDeviceChannels = 2;
constexpr std::size_t kChunkFrames = 1024;

// SDL sets up its converters in global state on first use, and buffers are made on several
// threads at once while the game loads its sounds.
std::mutex sdlConverterMutex;

std::uint32_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t n) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < n && at + i < bytes.size(); ++i) {
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

SDL_AudioFormat sdlFormat(const WaveFormat& format) {
    return format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB; // WAV: unsigned 8, signed LE 16
}

bool supported(const WaveFormat& format) {
    return format.formatTag == WaveFormat::kPcm && (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.samplesPerSecond > 0 && format.samplesPerSecond <= INT_MAX;
}

// Source frames -> device frames (and back), rounded to the nearest frame.
std::size_t rescale(std::size_t frames, std::uint32_t from, std::uint32_t to) {
    return static_cast<std::size_t>(
        std::llround(static_cast<double>(frames) * static_cast<double>(to) / from));
}

// frames of 8-bit (unsigned) or 16-bit (signed, little-endian) PCM of one or two channels, as
// 16-bit stereo: mono is heard on both sides.
void toDeviceStereo(const std::uint8_t* pcm, std::size_t frames, const WaveFormat& format,
                    std::int16_t* out) {
    const std::size_t channels = format.channels;
    const std::size_t samples = frames * channels;
    auto sample = [&](std::size_t i) -> std::int16_t {
        if (format.bitsPerSample == 8) {
            return static_cast<std::int16_t>((static_cast<int>(pcm[i]) - 128) * 256);
        }
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(pcm[2 * i]) |
                                         static_cast<std::uint16_t>(pcm[2 * i + 1]) << 8);
    };
    if (channels == 1) {
        for (std::size_t i = 0; i < samples; ++i) {
            out[2 * i] = out[2 * i + 1] = sample(i);
        }
    } else {
        for (std::size_t i = 0; i < samples; ++i) {
            out[i] = sample(i);
        }
    }
}

// Stereo frames of in, stretched or squeezed over the frames of out by linear interpolation
// between neighbouring frames (the last frame holds to the end).
void resampleLinear(std::span<const std::int16_t> in, std::span<std::int16_t> out) {
    const std::size_t inFrames = in.size() / kDeviceChannels;
    const std::size_t outFrames = out.size() / kDeviceChannels;
    if (inFrames == 0 || outFrames == 0) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return;
    }
    // Source position of each output frame in 32.32 fixed point.
    const std::uint64_t step = (static_cast<std::uint64_t>(inFrames) << 32) / outFrames;
    std::uint64_t at = 0;
    for (std::size_t j = 0; j < outFrames; ++j, at += step) {
        const std::size_t i =
            std::min<std::size_t>(static_cast<std::size_t>(at >> 32), inFrames - 1);
        const std::size_t next = std::min(i + 1, inFrames - 1);
        const auto frac = static_cast<std::int64_t>(at & 0xFFFFFFFFu);
        for (int c = 0; c < kDeviceChannels; ++c) {
            const std::int64_t a = in[i * kDeviceChannels + c];
            const std::int64_t b = in[next * kDeviceChannels + c];
            out[j * kDeviceChannels + c] = static_cast<std::int16_t>(a + (((b - a) * frac) >> 32));
        }
    }
}

void mixCallback(void* userdata, Uint8* stream, int len) {
    auto* shared = static_cast<AudioShared*>(userdata);
    std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(stream),
                                static_cast<std::size_t>(std::max(len, 0)) / 2);
    std::lock_guard lock(shared->mutex);
    Mixer::mix(shared->voices, out);
}

std::shared_ptr<AudioShared> makeShared(int rate) {
    auto shared = std::make_shared<AudioShared>();
    shared->rate = rate > 0 ? rate : Audio::kDefaultRate;
    return shared;
}

} // namespace

WaveFormat WaveFormat::fromBytes(std::span<const std::uint8_t> bytes) {
    WaveFormat format;
    format.formatTag = static_cast<std::uint16_t>(littleEndian(bytes, 0, 2));
    format.channels = static_cast<std::uint16_t>(littleEndian(bytes, 2, 2));
    format.samplesPerSecond = littleEndian(bytes, 4, 4);
    format.averageBytesPerSecond = littleEndian(bytes, 8, 4);
    format.blockAlign = static_cast<std::uint16_t>(littleEndian(bytes, 12, 2));
    format.bitsPerSample = static_cast<std::uint16_t>(littleEndian(bytes, 14, 2));
    format.extraSize = static_cast<std::uint16_t>(littleEndian(bytes, 16, 2));
    return format;
}

// ---- SoundBuffer -------------------------------------------------------------------------------

SoundBuffer::SoundBuffer(std::shared_ptr<AudioShared> shared, const WaveFormat& format,
                         std::uint32_t bytes)
    : shared_(std::move(shared)), format_(format), bytes_(bytes) {
    pcm_.resize((static_cast<std::size_t>(bytes) + 1) / 2); // written by the loader, or at unlock
    // Until the first unlock the buffer plays silence of its full length.
    silentFrames_ = rescale(sourceFrames(), format_.samplesPerSecond,
                            static_cast<std::uint32_t>(shared_->rate));
    std::lock_guard lock(shared_->mutex);
    shared_->voices.push_back(&voice_);
}

SoundBuffer::~SoundBuffer() {
    std::lock_guard lock(shared_->mutex);
    std::erase(shared_->voices, &voice_);
}

std::uint32_t SoundBuffer::frameBytes() const {
    return static_cast<std::uint32_t>(format_.channels) * (format_.bitsPerSample / 8);
}

std::uint32_t SoundBuffer::sourceFrames() const {
    return size() / frameBytes();
}

void SoundBuffer::ensureVoiceSamples() {
    if (!filled_ && voice_.samples.empty()) {
        voice_.samples.assign(silentFrames_ * kDeviceChannels, 0);
    }
}

bool SoundBuffer::lock(void** data, std::uint32_t* size) {
    if (locked_ || data == nullptr) {
        return false;
    }
    if (pcmInVoice_) {
        // The samples went to the voice unchanged: a copy of them is the buffer's content.
        std::lock_guard lock(shared_->mutex);
        pcm_.assign(voice_.samples.begin(), voice_.samples.end());
        pcm_.resize((static_cast<std::size_t>(bytes_) + 1) / 2, 0);
        pcmInVoice_ = false;
    }
    locked_ = true;
    *data = pcm_.data();
    if (size != nullptr) {
        *size = this->size();
    }
    return true;
}

bool SoundBuffer::unlock(void* data, std::uint32_t bytesWritten) {
    if (!locked_ || data != pcm_.data() || bytesWritten > size()) {
        return false;
    }
    locked_ = false;
    if (!filled_ && bytesWritten < size()) {
        // Never written: silence, which for unsigned 8-bit samples is the middle value.
        std::memset(pcmBytes() + bytesWritten, format_.bitsPerSample == 8 ? 0x80 : 0,
                    size() - bytesWritten);
    }

    // Converted once here, with the whole sound at hand, so resampling keeps its end. The
    // conversion is done here rather than by SDL: its resampler takes about a quarter of a
    // microsecond a frame and its channel conversion goes through floats, which made start-up
    // take seconds for a few minutes of music.
    const std::size_t frames = sourceFrames();
    SampleVector converted;
    if (frames > 0) {
        if (format_.bitsPerSample == 16 && format_.channels == kDeviceChannels &&
            format_.samplesPerSecond == static_cast<std::uint32_t>(shared_->rate)) {
            // Already the device format: the samples become the voice's as they are.
            pcm_.resize(frames * kDeviceChannels);
            {
                std::lock_guard lock(shared_->mutex);
                voice_.samples.swap(pcm_);
                voice_.frame = std::min(voice_.frame, voice_.frames());
                filled_ = true;
                pcmInVoice_ = true;
            }
            SampleVector().swap(pcm_); // the voice's old samples
            return true;
        }
        const std::size_t outFrames = silentFrames_;
        if (outFrames > static_cast<std::size_t>(INT_MAX) / (kDeviceChannels * 2)) {
            return false;
        }
        SampleVector stereo;
        try {
            stereo.resize(frames * kDeviceChannels);
            toDeviceStereo(pcmBytes(), frames, format_, stereo.data());
            if (outFrames == frames) {
                converted.swap(stereo);
            } else {
                converted.resize(outFrames * kDeviceChannels);
                resampleLinear(stereo, converted);
            }
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    std::lock_guard lock(shared_->mutex);
    voice_.samples.swap(converted);
    voice_.frame = std::min(voice_.frame, voice_.frames());
    filled_ = true;
    return true;
}

void SoundBuffer::play(bool loop) {
    std::lock_guard lock(shared_->mutex);
    ensureVoiceSamples();
    if (voice_.frames() == 0) {
        return;
    }
    voice_.looping = loop;
    voice_.playing = true;
}

void SoundBuffer::stop() {
    std::lock_guard lock(shared_->mutex);
    voice_.playing = false;
}

bool SoundBuffer::isPlaying() const {
    std::lock_guard lock(shared_->mutex);
    return voice_.playing;
}

bool SoundBuffer::setPosition(std::uint32_t byteOffset) {
    if (byteOffset > size()) {
        return false;
    }
    const std::size_t frame = rescale(byteOffset / frameBytes(), format_.samplesPerSecond,
                                      static_cast<std::uint32_t>(shared_->rate));
    std::lock_guard lock(shared_->mutex);
    ensureVoiceSamples();
    voice_.frame = std::min(frame, voice_.frames());
    return true;
}

std::uint32_t SoundBuffer::position() const {
    std::size_t frame = 0;
    {
        std::lock_guard lock(shared_->mutex);
        frame = voice_.frame;
    }
    const std::size_t source = std::min<std::size_t>(
        rescale(frame, static_cast<std::uint32_t>(shared_->rate), format_.samplesPerSecond),
        sourceFrames());
    return static_cast<std::uint32_t>(source) * frameBytes();
}

bool SoundBuffer::setVolume(int hundredthsOfDecibel) {
    if (hundredthsOfDecibel < kVolumeMin || hundredthsOfDecibel > kVolumeMax) {
        return false;
    }
    // The bottom of the range is silence, not merely -100 dB.
    const float gain = hundredthsOfDecibel == kVolumeMin
                           ? 0.0f
                           : static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
    std::lock_guard lock(shared_->mutex);
    volume_ = hundredthsOfDecibel;
    voice_.gain = gain;
    return true;
}

int SoundBuffer::volume() const {
    std::lock_guard lock(shared_->mutex);
    return volume_;
}

// ---- Audio -------------------------------------------------------------------------------------

Audio::Audio(std::shared_ptr<AudioShared> shared, std::uint32_t device)
    : shared_(std::move(shared)), device_(device), scratch_(kChunkFrames * kDeviceChannels) {}

namespace {

// Opens the default device for 16-bit stereo at the shared rate (which follows the device's),
// pulled through `callback`, or fed with SDL_QueueAudio when there is none; 0 when none opens.
SDL_AudioDeviceID openDevice(AudioShared& shared, int samples, SDL_AudioCallback callback) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = shared.rate;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    want.samples = static_cast<Uint16>(samples);
    want.callback = callback;
    want.userdata = callback != nullptr ? &shared : nullptr;
    SDL_AudioSpec have{};
    // Only the rate may differ: SDL converts anything else, and our buffers follow the rate.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    if (have.freq > 0) {
        shared.rate = have.freq;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

} // namespace

std::unique_ptr<Audio> Audio::open(int preferredRate) {
    auto shared = makeShared(preferredRate);
    const SDL_AudioDeviceID device = openDevice(*shared, 1024, mixCallback);
    return std::unique_ptr<Audio>(new Audio(std::move(shared), device));
}

std::unique_ptr<Audio> Audio::openQueued(int preferredRate) {
    auto shared = makeShared(preferredRate);
    const SDL_AudioDeviceID device = openDevice(*shared, 512, nullptr);
    std::unique_ptr<Audio> audio(new Audio(std::move(shared), 0));
    audio->queueDevice_ = device;
    return audio;
}

// The run's clock and the device's drift apart a little: the queue is kept between a floor,
// topped up with silence before a sound so that it does not run dry in the middle, and a
// ceiling, above which mixed time is dropped, so that the delay never grows.
void Audio::queue(std::span<const std::int16_t> frames, bool anyPlaying) {
    if (queueDevice_ == 0 || queueMuted_) {
        return;
    }
    const std::uint32_t bytesPerMs =
        static_cast<std::uint32_t>(shared_->rate) * kDeviceChannels * 2 / 1000;
    const std::uint32_t queued = SDL_GetQueuedAudioSize(queueDevice_);
    if (queued > 90 * bytesPerMs) {
        return;
    }
    if (anyPlaying && queued < 30 * bytesPerMs) {
        const std::vector<std::int16_t> silence((45 * bytesPerMs - queued) / 2 & ~1u, 0);
        SDL_QueueAudio(queueDevice_, silence.data(), static_cast<Uint32>(silence.size() * 2));
    }
    SDL_QueueAudio(queueDevice_, frames.data(), static_cast<Uint32>(frames.size() * 2));
}

std::unique_ptr<Audio> Audio::openManual(int rate) {
    return std::unique_ptr<Audio>(new Audio(makeShared(rate), 0));
}

Audio::~Audio() {
    if (queueDevice_ != 0) {
        SDL_CloseAudioDevice(queueDevice_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int Audio::rate() const {
    return shared_->rate;
}

std::unique_ptr<SoundBuffer> Audio::createBuffer(const WaveFormat& format, std::uint32_t bytes) {
    if (!supported(format) || bytes > kMaxBufferBytes) {
        return nullptr;
    }
    {
        std::lock_guard lock(sdlConverterMutex);
        SDL_AudioCVT probe;
        if (SDL_BuildAudioCVT(&probe, sdlFormat(format), static_cast<Uint8>(format.channels),
                              static_cast<int>(format.samplesPerSecond), AUDIO_S16SYS,
                              kDeviceChannels, shared_->rate) < 0) {
            return nullptr;
        }
    }
    // Lack of memory is the caller's to tell (std::bad_alloc), not an unplayable format.
    return std::unique_ptr<SoundBuffer>(new SoundBuffer(shared_, format, bytes));
}

void Audio::render(std::span<std::int16_t> out) {
    if (device_ != 0) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return;
    }
    std::lock_guard lock(shared_->mutex);
    Mixer::mix(shared_->voices, out);
}

void Audio::advance(double milliseconds) {
    if (device_ != 0 || !(milliseconds > 0.0)) {
        return;
    }
    pendingFrames_ += milliseconds * shared_->rate / 1000.0;
    double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    while (whole > 0.0) {
        const std::size_t frames = whole < static_cast<double>(kChunkFrames)
                                       ? static_cast<std::size_t>(whole)
                                       : kChunkFrames;
        whole -= static_cast<double>(frames);
        std::lock_guard lock(shared_->mutex);
        const auto mixed = std::span(scratch_).first(frames * kDeviceChannels);
        const bool anyBefore = std::any_of(shared_->voices.begin(), shared_->voices.end(),
                                           [](const Voice* voice) { return voice->playing; });
        Mixer::mix(shared_->voices, mixed);
        // A device that runs dry plays silence by itself: only sounds are queued.
        if (anyBefore) {
            queue(mixed, true);
        }
        // Time with nothing playing changes nothing: skip the rest of a long advance.
        if (std::none_of(shared_->voices.begin(), shared_->voices.end(),
                         [](const Voice* voice) { return voice->playing; })) {
            break;
        }
    }
}

} // namespace Platform
