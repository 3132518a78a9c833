// Close combat and voices: the blade's swoosh, hits, the fighter's grunts, the Doctor's laugh
// and the small ticks of bullets striking.

#include "sound/Effects.h"
#include "sound/FxCommon.h"

#include <algorithm>

namespace content::sound::fx {

namespace {

Sound monoOf(int rate, std::vector<float> samples) {
    Sound s;
    s.rate = rate;
    s.left = std::move(samples);
    return s;
}

// At 48000 frames a second, 0.01 s fades 480 samples: the last is multiplied by 0 and the first of
// them by 479/480. Call it once everything has been mixed in.
void fadeTail(std::vector<float>& v, int rate, double seconds) {
    const auto n = std::min(v.size(), static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < n; ++i) {
        v[v.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

} // namespace

Sound swoosh(int rate) {
    const double seconds = 0.26;
    Sound s = makeMono(rate, seconds);
    Rng rng(1300);
    Svf band;
    OnePole body;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The blade passes closest at 70 ms: loudest and brightest there.
        const double u = t / 0.07;
        // Squaring `u` makes the rise start slowly and then rush: 1450 Hz at 35 ms, 2800 Hz at 70
        // ms. Both branches meet at 2800 Hz, so the sweep has no jump at the turn.
        const double centre = t < 0.07 ? lerp(1000, 2800, u * u) : glide(2800, 800, t - 0.07, 0.06);
        // Reaches 0.8 within 3 ms, so the swing is heard at once, and then grows only a little to
        // its peak.
        double env = t < 0.003 ? 0.8 * t / 0.003
                               : (t < 0.07 ? lerp(0.8, 1.0, u) : std::exp(-(t - 0.07) / 0.055));
        const float n = rng.bipolar();
        // The same noise goes through both filters: the band carries the movement and the low-pass
        // adds weight underneath.
        double x = band.bandpass(n, centre, 1.6, rate) * 1.2 + body.lowpass(n, 500.0, rate) * 0.6;
        s.left[i] = static_cast<float>(x * env);
    }
    fadeTail(s.left, rate, 0.02);
    return s;
}

// Three layers with ever shorter lives: a falling thump (50 ms), a band of noise for the smack (18
// ms) and a raw click (2 ms).
Sound punchImpact(int rate) {
    const double seconds = 0.22;
    Sound s = makeMono(rate, seconds);
    Rng rng(1700);
    Svf smack;
    SineOsc thump;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const float n = rng.bipolar();
        double x = thump.next(glide(150, 55, t, 0.03), rate) * hitEnv(t, 0.001, 0.05);
        x += smack.bandpass(n, 1100.0, 0.8, rate) * 1.4 * hitEnv(t, 0.0005, 0.018);
        // With no attack ramp, the click is at full strength on the first frame, where the other
        // two layers are still rising.
        x += n * 0.4 * std::exp(-t / 0.002);
        s.left[i] = static_cast<float>(std::tanh(1.8 * x));
    }
    fadeTail(s.left, rate, 0.02);
    return s;
}

Sound swordImpact(int rate) {
    const double seconds = 0.7;
    Sound s;
    s.rate = rate;
    // Frequency in Hz, level, and decay time in seconds. The low partials ring longest, so the
    // blade's sound darkens as it fades.
    const std::vector<Partial> partials{{1250, 1.0, 0.32},
                                        {2900, 0.6, 0.22},
                                        {4675, 0.45, 0.14},
                                        {6475, 0.28, 0.09},
                                        {8660, 0.2, 0.06}};
    for (int ch = 0; ch < 2; ++ch) {
        // The right channel is 0.4 percent sharp: 1250 Hz becomes 1255 Hz, which widens the ring
        // and beats 5 times a second when the channels are summed.
        auto metal = ring(rate, seconds, partials, ch == 0 ? 1.0 : 1.004);
        Rng rng(1800 + ch);
        Svf clang;
        for (std::size_t i = 0; i < metal.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // A 12 ms burst of high noise marks the contact; the ring alone would sound more like
            // a bell.
            metal[i] = static_cast<float>(metal[i] * 0.5 +
                                          clang.highpass(rng.bipolar(), 3000.0, 0.7, rate) *
                                              hitEnv(t, 0.0003, 0.012));
        }
        // The fade must be done before the move, which gives the buffer away.
        fadeTail(metal, rate, 0.05);
        (ch == 0 ? s.left : s.right) = std::move(metal);
    }
    return s;
}

Sound grunt(int rate, int variant) {
    VoiceShape v;
    // Each case changes only what differs from the defaults of `VoiceShape`; the first keeps the
    // default formants.
    switch (variant % 3) {
    case 0: // a short "uh"
        v.seconds = 0.24;
        v.pitchFrom = 155;
        v.pitchTo = 112;
        v.hold = 0.09;
        v.decayTau = 0.05;
        break;
    case 1: // a sharper "hah"
        v.seconds = 0.3;
        v.pitchFrom = 185;
        v.pitchTo = 128;
        v.f1 = 760;
        v.f2 = 1260;
        v.f3 = 2600;
        // For the first 30 ms breath gives way to the voice, which makes the "h".
        v.aspiration = 0.5;
        v.aspirationTime = 0.03;
        v.hold = 0.1;
        v.decayTau = 0.06;
        break;
    default: // a deep, rough "ugh"
        v.seconds = 0.36;
        v.pitchFrom = 125;
        v.pitchTo = 84;
        v.pitchTau = 0.15;
        v.f1 = 560;
        v.f2 = 1000;
        v.f3 = 2400;
        v.hold = 0.12;
        v.decayTau = 0.07;
        // The roughness sets in after the 0.12 s hold and is full at 0.17 s.
        v.fry = 0.7;
        break;
    }
    // The seed uses the whole `variant`, so 4 has the voicing of 1 but different noise.
    return monoOf(rate, voiced(rate, v, 1400 + variant));
}

Sound bulletImpact(int rate, int variant) {
    const double lengths[] = {0.07, 0.085, 0.09, 0.06};
    // `variant` must not be negative, because the remainder is used as an index.
    const double seconds = lengths[variant % 4];
    Sound s = makeMono(rate, seconds);
    Rng rng(2800 + variant);
    Svf f;
    // Oscillators and filter are shared by the cases, but one call stays in a single case, so
    // their state is never mixed.
    SineOsc a, b, c;
    LfsrNoise grit;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const float n = rng.bipolar();
        double x = 0.0;
        switch (variant % 4) {
        case 0: // dull thud into a body
            x = a.next(glide(320, 140, t, 0.015), rate) * hitEnv(t, 0.0007, 0.014) +
                f.lowpass(n, 2000.0, 0.7, rate) * hitEnv(t, 0.0003, 0.008);
            break;
        case 1: // metallic tick
            // The three tones die in turn, highest first, so the tick ends on 2300 Hz.
            x = (a.next(2300, rate) * 0.6 * hitEnv(t, 0.0003, 0.02) +
                 b.next(3650, rate) * 0.4 * hitEnv(t, 0.0003, 0.012) +
                 c.next(5200, rate) * 0.3 * hitEnv(t, 0.0003, 0.008)) +
                n * 0.5 * std::exp(-t / 0.0015);
            break;
        case 2: // a small spark that sings off
            x = a.next(glide(3200, 1800, t, 0.03), rate) * 0.5 * hitEnv(t, 0.0005, 0.025) +
                n * 0.5 * std::exp(-t / 0.002);
            break;
        default: // gritty crunch
            x = f.bandpass(0.6f * n + 0.4f * grit.next(12000, rate), 1400.0, 1.0, rate) * 2.0 *
                hitEnv(t, 0.0003, 0.011);
            break;
        }
        s.left[i] = static_cast<float>(x);
    }
    // 10 ms is a sixth of the shortest variant; a longer fade would start to eat into the hit
    // itself.
    fadeTail(s.left, rate, 0.01);
    return s;
}

Sound doctorLaugh(int rate) {
    const double seconds = 1.9;
    Sound s = makeMono(rate, seconds);
    // A cackle that speeds up, then one long falling "haaa".
    struct Syllable {
        // Start and length in seconds, pitch in Hz.
        double at, length, pitch;
    };
    // The gaps between starts shrink from 0.19 to 0.14 s. The last syllable ends at 1.45 s, which
    // leaves room for the reflections.
    const Syllable syllables[] = {{0.0, 0.11, 255},   {0.19, 0.1, 300},  {0.36, 0.1, 292},
                                  {0.52, 0.095, 282}, {0.67, 0.09, 268}, {0.81, 0.09, 250},
                                  {0.95, 0.5, 270}};
    int k = 0;
    for (const Syllable& syl : syllables) {
        VoiceShape v;
        v.seconds = syl.length;
        v.pitchFrom = syl.pitch * 1.08;
        // Only the final syllable is longer than 0.3 s. It falls from about 292 to 167 Hz, while
        // the first short one goes only from 275 towards 230 Hz.
        v.pitchTo = syl.pitch * (syl.length > 0.3 ? 0.62 : 0.9);
        v.pitchTau = syl.length > 0.3 ? 0.2 : 0.06;
        v.f1 = 820;
        v.f2 = 1280;
        v.f3 = 2750;
        v.g2 = 0.7;
        v.g3 = 0.35;
        v.aspiration = 0.6;
        v.aspirationTime = 0.028;
        v.breath = 0.2;
        // Half of each syllable is held and the rest decays in proportion to its length, so short
        // ones close before the next begins.
        v.hold = syl.length * 0.5;
        v.decayTau = syl.length * (syl.length > 0.3 ? 0.3 : 0.18);
        v.onset = 0.0; // the "h" is the attack
        v.vib = 0.02;
        v.vibRate = 7.5;
        mixInto(s.left, voiced(rate, v, 3600 + k++), static_cast<std::size_t>(syl.at * rate), 1.0f);
    }
    // The laboratory's hard walls: two short reflections.
    const std::vector<float> dry = s.left;
    const auto d1 = static_cast<std::size_t>(0.071 * rate);
    const auto d2 = static_cast<std::size_t>(0.113 * rate);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        float wet = 0.0f;
        if (i >= d1) {
            // The nested term is a sound that met both walls: it arrives after 0.071 + 0.113 =
            // 0.184 s at 0.15 * 0.3 = 0.045 of the dry level. The tests keep the unsigned indices
            // from going below zero.
            wet += 0.15f * (dry[i - d1] + (i >= d1 + d2 ? 0.3f * dry[i - d1 - d2] : 0.0f));
        }
        if (i >= d2) {
            wet += 0.1f * dry[i - d2];
        }
        s.left[i] = dry[i] + wet;
    }
    fadeTail(s.left, rate, 0.05);
    return s;
}

} // namespace content::sound::fx
