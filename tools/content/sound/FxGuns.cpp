// Gunfire: the player's guns crisp and bright, the enemies' darker or electronic.

#include "sound/Effects.h"
#include "sound/FxCommon.h"

#include <algorithm>

namespace content::sound::fx {

namespace {

// Fills only the left channel; the buffer is taken by value so that a temporary can be moved in
// without copying its samples.
Sound monoOf(int rate, std::vector<float> samples) {
    Sound s;
    s.rate = rate;
    s.left = std::move(samples);
    return s;
}

// Two renderings with different noise make a stereo shot that still folds to mono cleanly.
Sound stereoShot(int rate, const ShotParams& p, std::uint32_t seed) {
    Sound s;
    s.rate = rate;
    s.left = shot(rate, p, seed);
    // The unsigned product wraps modulo 2^32, which is well defined, and gives the right channel a
    // repeatable seed of its own.
    s.right = shot(rate, p, seed * 2654435761u + 17u);
    return s;
}

} // namespace

// Keeps the default voicing and changes only the length.
Sound playerPistol(int rate) {
    ShotParams p;
    p.length = 0.32;
    return monoOf(rate, shot(rate, p, 101));
}

// Lower body and tail cutoffs and a deeper, longer thump make this darker than the player's
// pistol.
Sound guardPistol(int rate) {
    ShotParams p;
    p.length = 0.3;
    p.bodyCutFrom = 4200;
    p.bodyCutTo = 800;
    p.thumpFrom = 170;
    p.thumpTo = 55;
    p.thumpTau = 0.045;
    p.tailTau = 0.07;
    p.tailCut = 700;
    return monoOf(rate, shot(rate, p, 202));
}

Sound rifleShot(int rate) {
    // Heard many times a second: short, so that restarts do not chop a long tail.
    ShotParams p;
    p.length = 0.16;
    p.crackTau = 0.002;
    p.bodyTau = 0.022;
    p.bodyCutFrom = 8000;
    p.bodyCutTo = 1500;
    p.thumpFrom = 260;
    p.thumpTo = 85;
    p.thumpTau = 0.025;
    p.tailTau = 0.04;
    p.tailGain = 0.25;
    return monoOf(rate, shot(rate, p, 303));
}

Sound rifleFade(int rate) {
    // The burst's echo off distant walls: a soft shot, then two darker reflections and a tail.
    const double seconds = 0.9;
    Sound s = makeMono(rate, seconds);
    // One parameter set serves all three shots: the changes made after the first call carry into
    // both reflections, which therefore share the long tail and soft thump.
    ShotParams p;
    p.length = 0.5;
    p.crackGain = 0.35;
    p.bodyCutFrom = 3500;
    p.bodyCutTo = 600;
    p.thumpGain = 0.5;
    p.tailTau = 0.25;
    p.tailGain = 0.5;
    p.tailCut = 600;
    mixInto(s.left, shot(rate, p, 404), 0, 0.8f);
    p.crackGain = 0.15;
    p.bodyCutFrom = 1800;
    mixInto(s.left, shot(rate, p, 405), static_cast<std::size_t>(0.085 * rate), 0.4f);
    // The last reflection ends at 0.19 + 0.5 = 0.69 s, inside the 0.9 s buffer, so nothing is
    // clipped.
    mixInto(s.left, shot(rate, p, 406), static_cast<std::size_t>(0.19 * rate), 0.22f);
    Rng rng(407);
    OnePole lp;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Low noise joins the echoes together; the last factor brings it to zero over the final 50
        // ms.
        s.left[i] +=
            lp.lowpass(rng.bipolar(), 400.0, rate) *
            static_cast<float>(0.6 * hitEnv(t, 0.004, 0.3) * std::min(1.0, (seconds - t) / 0.05));
    }
    return s;
}

Sound spreadShot(int rate) {
    ShotParams p;
    p.length = 0.55;
    p.crackTau = 0.004;
    p.bodyTau = 0.06;
    p.bodyCutFrom = 6000;
    p.bodyCutTo = 700;
    p.thumpFrom = 160;
    p.thumpTo = 45;
    p.thumpTau = 0.075;
    // More thump and drive than the other guns push the sum further into the tanh, which thickens
    // the blast.
    p.thumpGain = 1.0;
    p.tailTau = 0.17;
    p.tailGain = 0.5;
    p.tailCut = 700;
    p.drive = 2.0;
    return stereoShot(rate, p, 505);
}

Sound turretTwoShots(int rate) {
    const double seconds = 0.36;
    Sound s = makeMono(rate, seconds);
    for (int k = 0; k < 2; ++k) {
        const auto n = static_cast<std::size_t>(0.2 * rate);
        std::vector<float> zap(n);
        PulseOsc osc;
        Rng rng(600 + k);
        Svf f;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            // The pitch drops from 1680 Hz towards 180 Hz; after 25 ms it is about 730 Hz.
            const double freq = 180.0 + 1500.0 * std::exp(-t / 0.025);
            double x = osc.next(freq, 0.3, rate) * hitEnv(t, 0.0005, 0.045) * 0.6;
            x += f.lowpass(rng.bipolar(), 5000.0, 0.7, rate) * hitEnv(t, 0.0005, 0.012);
            // Fading before the tanh still ends on silence, since tanh(0) is 0.
            x *= std::min(1.0, (0.2 - t) / 0.01);
            zap[i] = static_cast<float>(std::tanh(1.5 * x));
        }
        // The second zap starts at 0.13 s, while the first is still fading, and ends at 0.33 s,
        // within the 0.36 s buffer.
        mixInto(s.left, zap, static_cast<std::size_t>(k * 0.13 * rate), k == 0 ? 1.0f : 0.9f);
    }
    return s;
}

Sound gatling(int rate) {
    const int rounds = 16;
    const double interval = 0.055;
    // 16 rounds take 0.88 s; the extra 0.35 s leaves room for the last shot and the motor running
    // down.
    const double seconds = rounds * interval + 0.35;
    Sound s = makeStereo(rate, seconds);
    Rng rng(700);
    ShotParams p;
    p.length = 0.18;
    p.crackTau = 0.0018;
    p.bodyTau = 0.02;
    p.bodyCutFrom = 6000;
    p.bodyCutTo = 1100;
    p.thumpFrom = 200;
    p.thumpTo = 70;
    p.thumpTau = 0.025;
    p.tailTau = 0.05;
    for (int k = 0; k < rounds; ++k) {
        // Up to 4 ms of random delay keeps the burst from sounding mechanical. Timing and loudness
        // draw from the same generator, so adding or reordering draws changes every later round.
        const auto at = static_cast<std::size_t>((k * interval + rng.range(0.0f, 0.004f)) * rate);
        // A seed per round gives each shot different noise.
        const auto one = shot(rate, p, 710 + k);
        const float g = rng.range(0.8f, 1.0f);
        // Round 0 gets pan -0.25, so its gains are 1.25 left and 0.75 right; round 1 is even.
        const float pan = (k % 3 - 1) * 0.25f; // the barrels come round left, centre, right
        mixInto(s.left, one, at, g * (1.0f - pan));
        mixInto(s.right, one, at, g * (1.0f + pan));
    }
    // The motor: a whine that spins up with the first round and down after the last.
    SawOsc motor;
    Svf f;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Starts at 0.6 and reaches full speed after 60 ms, so the whine climbs from 156 to 200
        // Hz, then sinks towards 90 Hz as it fades.
        const double spin = t < rounds * interval ? std::min(1.0, 0.6 + t / 0.15)
                                                  : std::exp(-(t - rounds * interval) / 0.12);
        const float w = f.lowpass(motor.next(90.0 + 110.0 * spin, rate), 1400.0, 1.2, rate) *
                        0.18f * static_cast<float>(spin);
        s.left[i] += w;
        s.right[i] += w;
    }
    return s;
}

// A rising charge tone, then a discharge of falling noise, a buzzing zap and a rumble. The
// channels are rendered separately, with different noise and a 1.5 percent detune, for width.
Sound emp(int rate) {
    const double seconds = 0.95;
    const double charge = 0.3;
    Sound s = makeStereo(rate, seconds);
    for (int ch = 0; ch < 2; ++ch) {
        auto& out = ch == 0 ? s.left : s.right;
        SineOsc car, mod, rumble;
        PulseOsc zapOsc;
        Rng rng(800 + ch);
        Svf sweep;
        const double detune = ch == 0 ? 1.0 : 1.015;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            double x = 0.0;
            // The charge runs 20 ms past its end, holding its top pitch and fading out, so that it
            // overlaps the discharge instead of stopping dead.
            if (t < charge + 0.02) {
                const double u = t / charge;
                // Six times the starting pitch, 400 to 2400 Hz, in equal ratios over equal times:
                // halfway it is about 980 Hz.
                const double f = 400.0 * std::pow(6.0, std::min(u, 1.0)) * detune;
                const double m = mod.next(f * 1.5, rate);
                const double amp = (0.35 + 0.35 * u) * std::min(1.0, (charge + 0.02 - t) / 0.02);
                x += car.nextPm(f, 0.4 * m, rate) * amp;
            }
            if (t >= charge) {
                // Time restarts at zero here, so every discharge envelope and glide begins at the
                // moment of release.
                const double u = t - charge;
                const double noise =
                    sweep.bandpass(rng.bipolar(), glide(4500, 300, u, 0.08), 1.2, rate);
                x += noise * 2.0 * hitEnv(u, 0.001, 0.12);
                const double zf = glide(1800.0, 60.0, u, 0.08) * detune;
                // Multiplying by a 57 Hz sine splits each harmonic into a pair 57 Hz either side,
                // which gives the electric buzz.
                x += zapOsc.next(zf, 0.5, rate) * std::sin(2.0 * kPi * 57.0 * u) *
                     hitEnv(u, 0.001, 0.1) * 0.6;
                // Not detuned, so the low end is the same in both channels before the tanh.
                x += rumble.next(55.0, rate) * hitEnv(u, 0.003, 0.25) * 0.7;
            }
            x *= std::min(1.0, (seconds - t) / 0.02);
            out[i] = static_cast<float>(std::tanh(1.3 * x));
        }
    }
    return s;
}

} // namespace content::sound::fx
