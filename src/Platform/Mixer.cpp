/*
 * Mixes voices one output frame at a time, adding their scaled samples in 32 bits and clipping
 * only the finished sum. Playback positions live in the voices, so successive calls continue where
 * the last one stopped.
 */
#include "Platform/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

std::int32_t scaled(std::int16_t sample, float gain) {
    if (gain == 1.0f) {
        return sample;
    }
    return static_cast<std::int32_t>(std::lrint(static_cast<float>(sample) * gain));
}

std::int16_t clipped(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

// Moves a voice past its end: wrap when looping, otherwise stop and rewind.
void wrapOrStop(Voice& voice) {
    voice.frame = 0;
    // An empty voice stops even when looping, since it has no frame 0 to read.
    if (!voice.looping || voice.frames() == 0) {
        voice.playing = false;
    }
}

} // namespace

void Mixer::mix(std::span<Voice* const> voices, std::span<std::int16_t> out) {
    const std::size_t frames = out.size() / 2;
    for (std::size_t f = 0; f < frames; ++f) {
        std::int32_t left = 0;
        std::int32_t right = 0;
        for (Voice* voice : voices) {
            if (voice == nullptr || !voice->playing) {
                continue;
            }
            // A voice may stand at or past its end (positioned there, or its samples shrank).
            if (voice->frame >= voice->frames()) {
                wrapOrStop(*voice);
                if (!voice->playing) {
                    continue;
                }
            }
            // A voice still playing here has a frame at this position, even just after wrapping.
            const std::size_t i = voice->frame * 2;
            left += scaled(voice->samples[i], voice->gain);
            right += scaled(voice->samples[i + 1], voice->gain);
            if (++voice->frame >= voice->frames()) {
                wrapOrStop(*voice);
            }
        }
        // Clipping last lets voices cancel: 30000 + 10000 - 20000 stays 20000.
        out[f * 2] = clipped(left);
        out[f * 2 + 1] = clipped(right);
    }
    if (out.size() % 2 != 0) {
        // An odd last element has no partner channel and is silenced.
        out.back() = 0;
    }
}

} // namespace Platform
