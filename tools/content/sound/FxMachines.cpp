// Machines: the Mech's servos and steps and the cyborg's chainsaw.

#include "sound/Effects.h"
#include "sound/FxCommon.h"

#include <algorithm>

namespace content::sound::fx {

namespace {

// Counts back from the end: the last sample is multiplied by exactly 0 and the gain rises linearly
// towards the start of the fade. A buffer shorter than `seconds` is faded over its whole length,
// and an empty one is left alone.
void fadeTail(std::vector<float>& v, int rate, double seconds) {
    const auto n = std::min(v.size(), static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < n; ++i) {
        v[v.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

// A heavy foot coming down: a low thud, a clank of the frame and a hydraulic hiss.
std::vector<float> footfall(int rate, double seconds, double thudFrom, double thudTo,
                            double clankBase, const double (&ratios)[4], double hissAt,
                            std::uint32_t seed) {
    const auto n = static_cast<std::size_t>(seconds * rate);
    std::vector<float> out(n);
    std::vector<Partial> partials;
    const double amps[] = {1.0, 0.7, 0.5, 0.3};
    const double taus[] = {0.07, 0.05, 0.04, 0.03};
    for (int k = 0; k < 4; ++k) {
        // Higher partials are weaker and die sooner, so the clank loses its brightness first.
        partials.push_back({clankBase * ratios[k], amps[k], taus[k]});
    }
    const auto clank = ring(rate, seconds, partials);
    // The same clank 12 percent higher, used below as a quiet second rattle when the frame
    // settles.
    const auto settle = ring(rate, seconds, partials, 1.12);
    Rng rng(seed);
    Svf hiss;
    SineOsc thud, knock;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double thudHz = glide(thudFrom, thudTo, t, 0.04);
        double x = thud.next(thudHz, rate) * hitEnv(t, 0.001, 0.1) * 1.1;
        // The low thud alone vanishes on small speakers: a mid-body knock carries the weight.
        x += knock.next(thudHz * 2.6, rate) * hitEnv(t, 0.0007, 0.045) * 0.6;
        x += clank[i] * 0.55;
        const auto late = static_cast<std::size_t>(0.12 * rate);
        // The indices are unsigned, so the test must come before the subtraction.
        if (i >= late) {
            x += settle[i - late] * 0.15;
        }
        x += rng.bipolar() * 0.5 * std::exp(-t / 0.003);
        const double h = t - hissAt;
        if (h > 0) {
            // The hiss swells for 30 ms and then dies away with an 80 ms time constant.
            const double env = h < 0.03 ? h / 0.03 : std::exp(-(h - 0.03) / 0.08);
            x += hiss.highpass(rng.bipolar(), 3000.0, 0.7, rate) * env * 0.22;
        }
        out[i] = static_cast<float>(std::tanh(1.4 * x));
    }
    // Comes after the tanh and all layers, so the finished step ends at exactly zero.
    fadeTail(out, rate, 0.03);
    return out;
}

} // namespace

Sound mechStep(int rate, int variant) {
    Sound s;
    s.rate = rate;
    static const double ratiosA[4] = {1.0, 1.47, 2.09, 2.81};
    static const double ratiosB[4] = {1.0, 1.53, 2.2, 3.07};
    // Any even `variant` gives the first foot and any odd one the slightly longer, lower second
    // foot.
    if (variant % 2 == 0) {
        s.left = footfall(rate, 0.6, 78, 38, 420, ratiosA, 0.05, 900);
    } else {
        s.left = footfall(rate, 0.62, 70, 34, 380, ratiosB, 0.08, 901);
    }
    return s;
}

Sound mechStart(int rate) {
    const double seconds = 1.45;
    Sound s = makeMono(rate, seconds);
    static const double ratios[4] = {1.0, 1.5, 2.25, 3.1};
    mixInto(s.left, footfall(rate, 0.5, 95, 40, 520, ratios, 0.4, 950), 0, 0.8f);
    // Servos powering up.
    SawOsc servo, servo2;
    Svf f;
    Rng rng(951);
    Svf hiss;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double u = std::clamp(t / 0.9, 0.0, 1.0);
        // Smoothstep: the slope is zero at both ends, so the servo eases in and out of its climb.
        // At 0.45 s it is halfway, at 245 Hz.
        const double rise = u * u * (3.0 - 2.0 * u);
        const double freq = 70.0 + 350.0 * rise;
        double amp = 0.3 + 0.3 * rise;
        if (t > 0.95) {
            amp *= std::exp(-(t - 0.95) / 0.08);
        }
        // The second servo sits just off the octave and beats slowly against the first, about 4
        // times a second at 420 Hz. The filter opens along with the pitch.
        double x = f.lowpass(servo.next(freq, rate) + 0.5f * servo2.next(freq * 2.01, rate),
                             600.0 + 1800.0 * rise, 1.5, rate) *
                   amp;
        const double h = t - 0.95;
        if (h > 0) {
            x += hiss.highpass(rng.bipolar(), 2500.0, 0.7, rate) * 0.35 * hitEnv(h, 0.005, 0.15);
        }
        s.left[i] += static_cast<float>(x);
    }
    mixInto(s.left, footfall(rate, 0.45, 110, 50, 640, ratios, 0.3, 952),
            static_cast<std::size_t>(0.95 * rate), 0.6f);
    // Must follow the last mix, or that footfall would be added on top of the fade.
    fadeTail(s.left, rate, 0.04);
    return s;
}

Sound chainsawIdle(int rate) {
    // A two-stroke engine ticking over at 20 firings a second; 12 firings make the loop.
    const int firings = 12;
    const double seconds = firings / 20.0;
    // Rounded rather than truncated, so that an inexact product cannot lose a frame from the loop.
    const auto n = static_cast<std::size_t>(std::llround(seconds * rate));
    std::vector<float> raw(n, 0.0f);
    Rng jitter(1000);
    for (int k = 0; k < firings; ++k) {
        // 45 ms fits within the 50 ms between firings, so the pops do not overlap. The wrap below
        // would carry a longer last pop into the start of the loop.
        const auto len = static_cast<std::size_t>(0.045 * rate);
        std::vector<float> pop(len);
        Rng rng(1001 + k);
        SineOsc body;
        // Uneven firing strength gives the idle its lope.
        const float g = jitter.range(0.75f, 1.0f);
        for (std::size_t i = 0; i < len; ++i) {
            const double t = static_cast<double>(i) / rate;
            pop[i] = static_cast<float>((rng.bipolar() * 0.7 + body.next(95.0, rate)) *
                                        hitEnv(t, 0.0008, 0.011) * g);
        }
        // Multiplying before dividing keeps each firing within half a frame of its true place,
        // with no error building up over the loop.
        mixInto(raw, pop,
                static_cast<std::size_t>(std::llround(k * n / static_cast<double>(firings))), 1.0f,
                true);
    }
    Rng rattleNoise(1050);
    // The noise is stored before filtering because `circular` runs the step twice, and both turns
    // must read the same input. The 20 Hz swell makes 12 whole cycles in the 0.6 s.
    std::vector<float> rattle(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        rattle[i] = rattleNoise.bipolar() *
                    static_cast<float>(0.08 * (0.6 + 0.4 * std::sin(2 * kPi * 20.0 * t)));
    }
    // The filters live outside the lambda so that their state carries from the first turn into the
    // second.
    Svf tone;
    OnePole hp;
    Svf rattleFilter;
    Sound s;
    s.rate = rate;
    s.left = circular(n, [&](std::size_t i) {
        const float engine = tone.lowpass(raw[i], 1500.0, 0.9, rate);
        const float chain = rattleFilter.bandpass(rattle[i], 4000.0, 1.5, rate);
        // The high-pass acts last and takes out the slow offset that uneven pops leave after the
        // tanh.
        return hp.highpass(std::tanh(1.8f * engine) + chain, 40.0, rate);
    });
    return s;
}

namespace {

// The engine at full revs with the chain running; `freq` may glide for the intro.
template <class FreqFn>
std::vector<float> buzz(int rate, std::size_t n, FreqFn freqAt, bool loop, std::uint32_t seed) {
    SawOsc engine;
    PulseOsc harmonic;
    SineOsc whine;
    Rng rng(seed);
    std::vector<float> raw(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = freqAt(t);
        const double wobble = 1.0 + 0.15 * std::sin(2.0 * kPi * 6.0 * t);
        double x = engine.next(f, rate) * 0.6 + harmonic.next(f * 2.0, 0.3, rate) * 0.3;
        // Noise and whine are added after the wobble, so only the engine tones pulse.
        x = x * wobble + rng.bipolar() * 0.25 + whine.next(f * 8.0, rate) * 0.12;
        raw[i] = static_cast<float>(x);
    }
    Svf body, bite;
    // Both filters remember earlier frames, so the step must be called with `i` in rising order.
    auto step = [&](std::size_t i) {
        const auto low = body.lowpass(raw[i], 2200.0, 1.1, rate);
        const auto mid = bite.bandpass(raw[i], 850.0, 2.5, rate);
        return std::tanh(1.6f * (low + 0.5f * mid));
    };
    if (loop) {
        // The first turn only settles the filters; the intro below runs once from rest instead.
        return circular(n, step);
    }
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = step(i);
    }
    return out;
}

} // namespace

Sound chainsawBuzzLoop(int rate) {
    // One second: the engine's 130 Hz, the chain's 8th harmonic and the 6 Hz wobble all make
    // whole cycles, so the end meets the start.
    Sound s;
    s.rate = rate;
    // A frequency that is not a whole number would break the seam: 130.5 Hz would end the second
    // half a cycle out.
    s.left = buzz(
        rate, static_cast<std::size_t>(rate), [](double) { return 130.0; }, true, 1100);
    return s;
}

Sound chainsawBuzzIntro(int rate) {
    const double seconds = 0.42;
    Sound s;
    s.rate = rate;
    // The revs rise from 40 Hz and reach about 128.7 Hz at 0.42 s, close to the loop's 130 Hz.
    s.left = buzz(
        rate, static_cast<std::size_t>(seconds * rate),
        [](double t) { return glide(40.0, 130.0, t, 0.1); }, false, 1200);
    // Just 10 ms, enough to avoid a click while the engine stays loud almost to the end.
    fadeTail(s.left, rate, 0.01);
    return s;
}

} // namespace content::sound::fx
