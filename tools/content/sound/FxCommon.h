#pragma once

// Building blocks shared by the effect files.

#include "sound/Synth.h"

#include <cmath>
#include <vector>

namespace content::sound::fx {

inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// A value that glides from `from` to `to` with time constant `tau`.
inline double glide(double from, double to, double t, double tau) {
    return to + (from - to) * std::exp(-t / tau);
}

// Adds `src` into `dst` starting at frame `at`, clipped to dst's end (or wrapped around when
// `wrap` is set, for loops).
void mixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t at, float gain,
             bool wrap = false);

// Runs `step(i)` over frames 0..n-1 twice and keeps the second turn, so that a filter fed with
// a periodic input starts the loop in the state it ends it in.
template <class Step> std::vector<float> circular(std::size_t n, Step step) {
    std::vector<float> out(n);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const float v = step(i);
            if (pass == 1) {
                out[i] = v;
            }
        }
    }
    return out;
}

// A gunshot: a bright crack, a falling filtered noise body, a low thump and a dark tail.
struct ShotParams {
    double length = 0.3;
    double crackTau = 0.0025, crackGain = 0.7;
    double bodyTau = 0.03, bodyCutFrom = 7000, bodyCutTo = 1200, bodyQ = 0.9, bodyGain = 1.5;
    double thumpFrom = 220, thumpTo = 70, thumpTau = 0.035, thumpGain = 0.65;
    double tailTau = 0.09, tailGain = 0.35, tailCut = 900;
    double drive = 1.6;
};
std::vector<float> shot(int rate, const ShotParams& p, std::uint32_t seed);

// A struck metal body: decaying inharmonic partials.
struct Partial {
    double freq, amp, tau;
};
std::vector<float> ring(int rate, double seconds, const std::vector<Partial>& partials,
                        double detune = 1.0);

// A voiced sound through three formants (source: band-limited saw with jitter plus breath).
struct VoiceShape {
    double seconds = 0.25;
    double pitchFrom = 150, pitchTo = 110, pitchTau = 0.1;
    double f1 = 640, f2 = 1190, f3 = 2390;
    double g1 = 1.0, g2 = 0.6, g3 = 0.25;
    double q = 6.0;
    double breath = 0.15, aspiration = 0.0, aspirationTime = 0.03;
    double hold = 0.1, decayTau = 0.05;
    double vib = 0.0, vibRate = 6.0;
    double fry = 0.0;   // subharmonic roughness towards the end
    double onset = 1.5; // extra strength of the first glottal pulses (a hard vocal attack)
};
std::vector<float> voiced(int rate, const VoiceShape& v, std::uint32_t seed);

} // namespace content::sound::fx
