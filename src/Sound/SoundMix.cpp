#include "Sound/SoundMix.h"

#include <algorithm>
#include <cmath>

#include "Platform/SoundBuffer.h"
#include "Sound/SoundManager.h"

namespace {

// Ids 0 to 6: the forest ambience, then each level's music and its boss music.
constexpr int kLastMusicId = 6;

float fraction(int level) {
    return static_cast<float>(std::clamp(level, 0, SoundMix::kMaxLevel)) /
           static_cast<float>(SoundMix::kMaxLevel);
}

} // namespace

float SoundMix::gain(bool isMusic) const {
    if (muted) {
        return 0.0f;
    }
    return fraction(volume) * fraction(isMusic ? music : effects);
}

bool isMusicSound(int id) {
    return id >= 0 && id <= kLastMusicId;
}

// The buffers take their level in hundredths of a decibel; a gain of 0 is their silence.
void SoundManager::setMix(const SoundMix& mix) {
    mix_ = mix;
    for (int id = 0; id < kSoundCount; ++id) {
        if (!entries_[id].buffer) {
            continue;
        }
        const float gain = mix.gain(isMusicSound(id));
        const int level =
            gain <= 0.0f ? Platform::SoundBuffer::kVolumeMin
                         : static_cast<int>(std::lround(2000.0 * std::log10(static_cast<double>(gain))));
        entries_[id].buffer->setVolume(std::clamp(level, Platform::SoundBuffer::kVolumeMin,
                                                  Platform::SoundBuffer::kVolumeMax));
    }
}
