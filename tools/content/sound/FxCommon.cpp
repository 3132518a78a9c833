/*
 * Renders the shared raw sounds one frame at a time into mono float buffers, and adds such buffers
 * together at an offset. Each generator creates its oscillators, filters and seeded noise afresh
 * on every call, so that state runs through one rendering and none passes to the next. Level is
 * left to the caller: only the gunshot is squashed by a tanh, while the struck-metal and voice
 * sums can exceed 1.
 */
#include "sound/FxCommon.h"

#include <algorithm>

namespace content::sound::fx {

void mixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t at, float gain,
             bool wrap) {
    // The wrapped index below is taken modulo the size, which must not be zero.
    if (dst.empty()) {
        return;
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        // With 10 frames in `dst`, `at` 8 and 4 frames in `src`, wrapping writes 8, 9, 0, 1 and
        // clipping writes 8, 9.
        std::size_t k = at + i;
        if (wrap) {
            k %= dst.size();
        } else if (k >= dst.size()) {
            break;
        }
        dst[k] += src[i] * gain;
    }
}

std::vector<float> shot(int rate, const ShotParams& p, std::uint32_t seed) {
    const auto n = static_cast<std::size_t>(p.length * rate);
    std::vector<float> out(n);
    Rng rng(seed);
    Svf body, tail;
    SineOsc thump;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // One noise value feeds crack, body and tail, so the layers move together as a single
        // bang.
        const float noise = rng.bipolar();
        const double crack = noise * p.crackGain * std::exp(-t / p.crackTau);
        const double cut = glide(p.bodyCutFrom, p.bodyCutTo, t, 0.03);
        const double b =
            body.lowpass(noise, cut, p.bodyQ, rate) * hitEnv(t, 0.0005, p.bodyTau) * p.bodyGain;
        const double th = thump.next(glide(p.thumpFrom, p.thumpTo, t, 0.02), rate) *
                          hitEnv(t, 0.001, p.thumpTau) * p.thumpGain;
        const double tl = tail.lowpass(noise, p.tailCut, 0.7, rate) * hitEnv(t, 0.002, p.tailTau) *
                          p.tailGain * 2.0;
        // The tanh comes before the fade, so the fade scales the finished waveform linearly.
        double x = std::tanh(p.drive * (crack + b + th + tl));
        // Fade the last 10 ms so that the file ends on silence.
        const double left = p.length - t;
        if (left < 0.01) {
            x *= left / 0.01;
        }
        out[i] = static_cast<float>(x);
    }
    return out;
}

std::vector<float> ring(int rate, double seconds, const std::vector<Partial>& partials,
                        double detune) {
    const auto n = static_cast<std::size_t>(seconds * rate);
    std::vector<float> out(n);
    // Every partial needs its own oscillator, because the phase must carry over from frame to
    // frame.
    std::vector<SineOsc> osc(partials.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double x = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            x += osc[k].next(partials[k].freq * detune, rate) * partials[k].amp *
                 hitEnv(t, 0.0007, partials[k].tau);
        }
        out[i] = static_cast<float>(x);
    }
    return out;
}

std::vector<float> voiced(int rate, const VoiceShape& v, std::uint32_t seed) {
    const auto n = static_cast<std::size_t>(v.seconds * rate);
    std::vector<float> out(n);
    Rng rng(seed);
    SawOsc src;
    Svf a, b, c;
    OnePole jitter;
    SineOsc sub;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double pitch = glide(v.pitchFrom, v.pitchTo, t, v.pitchTau);
        pitch *= 1.0 + 0.02 * jitter.lowpass(rng.bipolar(), 30.0, rate) * 4.0;
        if (v.vib > 0) {
            pitch *= 1.0 + v.vib * std::sin(2.0 * kPi * v.vibRate * t);
        }
        // Breath replaces the saw at first and hands over linearly: with a time of 0.03, the saw
        // is at half strength after 15 ms.
        const double aspir =
            v.aspiration > 0 ? std::clamp(1.0 - t / v.aspirationTime, 0.0, 1.0) : 0.0;
        double voice = src.next(pitch, rate) * (1.0 - aspir);
        if (v.fry > 0) {
            // Roughness starts after `hold` and is full 50 ms later. The half-pitch sine then dips
            // every other cycle; with `fry` 0.7 the voice swings between 1 and 0.3.
            const double fryAmt = v.fry * std::clamp((t - v.hold) / 0.05, 0.0, 1.0);
            voice *= 1.0 - fryAmt * (0.5 + 0.5 * sub.next(pitch * 0.5, rate));
        }
        // A harder first glottal pulse sets the formants ringing at once instead of swelling in.
        const double onset = 1.0 + v.onset * std::exp(-t / 0.003);
        const double excitation =
            (voice + rng.bipolar() * (v.breath + aspir * v.aspiration * 3.0)) * onset;
        const auto e = static_cast<float>(excitation);
        double x = a.bandpass(e, v.f1, v.q, rate) * v.g1 + b.bandpass(e, v.f2, v.q, rate) * v.g2 +
                   c.bandpass(e, v.f3, v.q * 1.3, rate) * v.g3;
        double env = t < 0.004 ? t / 0.004 : 1.0;
        if (t > v.hold) {
            env *= std::exp(-(t - v.hold) / v.decayTau);
        }
        const double left = v.seconds - t;
        if (left < 0.01) {
            env *= left / 0.01;
        }
        out[i] = static_cast<float>(x * env);
    }
    return out;
}

} // namespace content::sound::fx
