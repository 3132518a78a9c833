// Explosions and the forest's ambience.

#include "sound/Effects.h"
#include "sound/FxCommon.h"

#include <algorithm>

namespace content::sound::fx {

namespace {

// The defaults are the settings for even variants of bigExplosion. Times are in seconds, cuts and
// boom pitches in Hz, and a negative secondBoomAt means no second boom.
struct BlastParams {
    double seconds = 2.2;
    double boomFrom = 70, boomTo = 28, boomTau = 0.35, boomGain = 1.1;
    double rumbleTau = 0.55, rumbleCutFrom = 2500, rumbleCutTo = 180, rumbleGain = 1.0;
    double secondBoomAt = -1.0; // a second, smaller detonation when >= 0
    int crackles = 30;
    double crackleSpan = 1.3;
};

// Renders one channel. All noise comes from one Rng drawn in a fixed order, so an extra draw
// anywhere changes everything after it, while the booms depend only on p.
std::vector<float> blast(int rate, const BlastParams& p, std::uint32_t seed) {
    const auto n = static_cast<std::size_t>(p.seconds * rate);
    std::vector<float> out(n);
    Rng rng(seed);
    Svf rumble, crack;
    SineOsc boom, boom2;
    float brown = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const float white = rng.bipolar();
        // A leaky sum of the white noise, which favours low frequencies. The 0.995 keeps it from
        // drifting away: a constant input of 1 would settle at 0.1 / 0.005 = 20.
        brown = brown * 0.995f + white * 0.1f;
        double x = white * std::exp(-t / 0.006);
        x += std::tanh(2.0 * boom.next(glide(p.boomFrom, p.boomTo, t, 0.08), rate)) *
             hitEnv(t, 0.002, p.boomTau) * p.boomGain;
        const double cut = glide(p.rumbleCutFrom, p.rumbleCutTo, t, 0.25);
        x += rumble.lowpass(0.5f * white + 2.0f * brown, cut, 0.8, rate) *
             hitEnv(t, 0.004, p.rumbleTau) * p.rumbleGain * 1.5;
        if (p.secondBoomAt >= 0 && t >= p.secondBoomAt) {
            // Time restarts at zero for the second boom, so its pitch and envelope begin afresh.
            // It has its own oscillator because the first boom is still sounding.
            const double u = t - p.secondBoomAt;
            x += boom2.next(glide(p.boomFrom * 0.8, p.boomTo * 0.9, u, 0.08), rate) *
                 hitEnv(u, 0.003, p.boomTau * 1.2) * p.boomGain * 0.6;
        }
        out[i] = static_cast<float>(x);
    }
    // Debris and crackling fire, thinning out as the blast dies away.
    for (int k = 0; k < p.crackles; ++k) {
        // The power crowds the crackles towards the start: a draw of 0.5 gives 0.33, which with a
        // span of 1.3 lands at about 0.55 s instead of 0.77 s.
        const double at = 0.12 + p.crackleSpan * std::pow(rng.uniform(), 1.6);
        const double amp = 0.35 * std::exp(-at / 0.7) * rng.range(0.4f, 1.0f);
        const double centre = rng.range(1500.0f, 6000.0f);
        const auto len = static_cast<std::size_t>(0.03 * rate);
        std::vector<float> c(len);
        Svf f;
        for (std::size_t i = 0; i < len; ++i) {
            const double t = static_cast<double>(i) / rate;
            c[i] = static_cast<float>(f.bandpass(rng.bipolar(), centre, 1.5, rate) * 2.0 *
                                      hitEnv(t, 0.0003, 0.004) * amp);
        }
        // With the settings used here each crackle ends before the blast does. The latest in the
        // default blast starts at 0.12 + 1.3 = 1.42 s and lasts 0.03 s, well inside 2.2 s.
        mixInto(out, c, static_cast<std::size_t>(at * rate), 1.0f);
    }
    // Runs after the crackles are mixed in, so that tanh holds the whole sum within -1 to 1. The
    // last 0.1 s fades towards zero, which avoids a click at the cut.
    for (std::size_t i = 0; i < n; ++i) {
        const double left = p.seconds - static_cast<double>(i) / rate;
        out[i] = std::tanh(1.3f * out[i]) * static_cast<float>(std::min(1.0, left / 0.1));
    }
    return out;
}

} // namespace

Sound bigExplosion(int rate, int variant) {
    BlastParams p;
    if (variant % 2 == 1) {
        p.seconds = 2.6;
        p.boomFrom = 60;
        p.boomTo = 25;
        p.rumbleTau = 0.8;
        p.rumbleCutFrom = 1800;
        p.secondBoomAt = 0.18;
        p.crackles = 40;
        p.crackleSpan = 1.8;
    }
    Sound s;
    s.rate = rate;
    // Steps of 10 leave room for the second channel's seed + 1: variant 1 uses 3310 and 3311, so
    // neighbouring variants share no noise.
    const std::uint32_t seed = 3300 + 10 * variant;
    s.left = blast(rate, p, seed);
    // The same settings with another seed: the booms match in both channels and stay central,
    // while noise and crackles differ and give width.
    s.right = blast(rate, p, seed + 1);
    return s;
}

// Fills only the left channel; right stays as Sound constructs it.
Sound smallExplosion(int rate) {
    BlastParams p;
    p.seconds = 0.9;
    p.boomFrom = 120;
    p.boomTo = 45;
    p.boomTau = 0.14;
    p.boomGain = 0.9;
    p.rumbleTau = 0.2;
    p.rumbleCutFrom = 3500;
    p.rumbleCutTo = 400;
    p.crackles = 12;
    p.crackleSpan = 0.5;
    Sound s;
    s.rate = rate;
    s.left = blast(rate, p, 3500);
    return s;
}

Sound forestAmbience(int rate, double seconds) {
    const auto n = static_cast<std::size_t>(std::llround(seconds * rate));
    Sound s;
    s.rate = rate;
    // Gusts: slow periodic swells with whole cycles in the loop, so the end meets the start.
    auto gust = [&](std::size_t i, double phase) {
        // u runs from 0 to 1 over the loop, and 3, 7 and 17 must stay whole numbers or the seam
        // would jump. The weights keep the result between 0.1 and 1.0.
        const double u = static_cast<double>(i) / n;
        return 0.55 + 0.25 * std::sin(2 * kPi * (3.0 * u + phase)) +
               0.15 * std::sin(2 * kPi * (7.0 * u + 0.3 + phase)) +
               0.05 * std::sin(2 * kPi * (17.0 * u + phase));
    };
    for (int ch = 0; ch < 2; ++ch) {
        Rng rng(4000 + ch);
        // The noise is drawn into a table so that the callback reads it by frame number: the same
        // i gives the same noise however often it is asked for.
        std::vector<float> white(n);
        for (float& w : white) {
            w = rng.bipolar();
        }
        Svf wind, leaves;
        float brown = 0.0f;
        // Shifts each swell of the right channel by 0.08 of its cycle, so gusts seem to move
        // across.
        const double phase = ch * 0.08;
        const Svf::Coeffs leafCoeffs = Svf::coeffs(3500.0, 0.7, rate);
        Svf::Coeffs windCoeffs{};
        double g = 0.0;
        auto out = circular(n, [&](std::size_t i) {
            // The gusts move slowly: recompute them every 32 frames.
            if (i % 32 == 0) {
                // g and windCoeffs live outside the callback because they hold between updates.
                // The wind band moves from 300 Hz at g = 0.1 to 750 Hz at g = 1.
                g = gust(i, phase);
                windCoeffs = Svf::coeffs(250.0 + 500.0 * g, 0.9, rate);
            }
            brown = brown * 0.998f + white[i] * 0.05f;
            const float w = wind.process(brown * 3.0f + 0.3f * white[i], windCoeffs).band;
            const float l = leaves.process(white[i], leafCoeffs).high;
            // Leaves follow the square of the gust, so they almost vanish in a lull and rise
            // faster than the wind.
            return static_cast<float>(w * g * 0.9 + l * 0.05 * g * g);
        });
        (ch == 0 ? s.left : s.right) = std::move(out);
    }
    // Distant birds: short chirping calls scattered over the loop, panned, some far away.
    Rng rng(4100);
    const int calls = static_cast<int>(seconds / 2.2);
    for (int k = 0; k < calls; ++k) {
        // Each call starts inside its own slot, so calls spread over the loop without a regular
        // beat: 20 s gives 9 slots of 2.22 s.
        const double at = (k + rng.range(0.1f, 0.8f)) * seconds / calls;
        const int notes = 2 + static_cast<int>(rng.uniform() * 4);
        const double base = rng.range(2600.0f, 4200.0f);
        const double sweep = rng.range(-0.35f, 0.35f);
        const float far = rng.range(0.3f, 1.0f);
        const float pan = rng.bipolar() * 0.8f;
        for (int j = 0; j < notes; ++j) {
            const double len = rng.range(0.05f, 0.11f);
            const auto m = static_cast<std::size_t>(len * rate);
            std::vector<float> chirp(m);
            SineOsc osc;
            for (std::size_t i = 0; i < m; ++i) {
                const double t = static_cast<double>(i) / rate;
                const double u = t / len;
                const double f =
                    base * (1.0 + sweep * u) * (1.0 + 0.04 * std::sin(2 * kPi * 38.0 * t));
                // Used squared below, so each chirp swells from zero and returns to it without a
                // click.
                const double env = std::sin(kPi * u);
                chirp[i] = static_cast<float>(osc.next(f, rate) * env * env * 0.18 * far);
            }
            const auto start = static_cast<std::size_t>((at + j * (len + 0.035)) * rate);
            mixInto(s.left, chirp, start, 1.0f - pan * 0.8f, true);
            mixInto(s.right, chirp, start, 1.0f + pan * 0.8f, true);
        }
    }
    return s;
}

} // namespace content::sound::fx
