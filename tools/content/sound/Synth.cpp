/*
 * Supplies the building blocks of the synthesis: sample buffers, level tools, noise, oscillators,
 * filters and envelopes. The oscillators and filters work one sample per call and keep their phase
 * or history between calls, so each voice or channel needs its own instance, called in time order.
 * Envelopes are plain functions of time and hold no running state.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace content::sound {

// The right channel stays empty, and the level functions below simply loop over nothing there.
Sound makeMono(int rate, double seconds) {
    Sound s;
    s.rate = rate;
    s.left.assign(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f);
    return s;
}

Sound makeStereo(int rate, double seconds) {
    Sound s = makeMono(rate, seconds);
    s.right = s.left;
    return s;
}

void toStereo(Sound& sound) {
    if (!sound.stereo()) {
        sound.right = sound.left;
    }
}

float peakOf(const Sound& sound) {
    float peak = 0.0f;
    for (float v : sound.left) {
        peak = std::max(peak, std::fabs(v));
    }
    for (float v : sound.right) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

void normalise(Sound& sound, float peak) {
    const float current = peakOf(sound);
    // Silence has no peak to scale and would divide by zero, so it is left as it is.
    if (current <= 0.0f) {
        return;
    }
    // One gain for both channels keeps the stereo balance.
    const float gain = peak / current;
    for (float& v : sound.left) {
        v *= gain;
    }
    for (float& v : sound.right) {
        v *= gain;
    }
}

float softClip(float x) {
    // Linear up to 0.5, then a smooth knee that never passes 1.
    const float a = std::fabs(x);
    if (a <= 0.5f) {
        return x;
    }
    const float over = a - 0.5f;
    // The factor 2 inside and 0.5 outside give the curve a slope of 1 at 0.5, so it joins the
    // straight part without a corner. An input of 1 comes out at about 0.881.
    const float shaped = 0.5f + 0.5f * std::tanh(over * 2.0f);
    return x < 0 ? -shaped : shaped;
}

// Xorshift generator: the sequence follows from the seed alone, and a state of 0 would stay 0.
std::uint32_t Rng::next() {
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

float Rng::uniform() {
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

// Returns the phase before the step, so a cycle begins at its stored phase. floor also wraps a
// negative frequency back into [0, 1).
double Phasor::advance(double freq, int rate) {
    const double p = phase_;
    inc_ = freq / rate;
    phase_ += inc_;
    phase_ -= std::floor(phase_);
    return p;
}

namespace {

// Residual that smooths a unit step at phase 0 over one sample on each side.
double polyBlep(double t, double dt) {
    if (dt <= 0.0) {
        return 0.0;
    }
    if (t < dt) {
        t /= dt;
        // Runs from -1 at t = 0 to 0 at t = dt; the branch below rises from 0 towards 1 just
        // before the wrap. Added to a jump from -1 to 1, it makes the sample on the edge 0, the
        // midpoint.
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

float PulseOsc::next(double freq, double duty, int rate) {
    const double t = ph_.advance(freq, rate);
    const double dt = ph_.lastIncrement();
    double v = t < duty ? 1.0 : -1.0;
    v += polyBlep(t, dt);
    double t2 = t - duty;
    // Phase since the falling edge, wrapped: t = 0.1 with duty 0.25 gives 0.85.
    t2 -= std::floor(t2);
    v -= polyBlep(t2, dt);
    // Remove the DC of an uneven duty so that narrow pulses sit around zero.
    v -= 2.0 * duty - 1.0;
    // With duty 0.25 the two levels are 1.5 and -0.5, so the output can exceed 1.
    return static_cast<float>(v);
}

float SawOsc::next(double freq, int rate) {
    const double t = ph_.advance(freq, rate);
    double v = 2.0 * t - 1.0;
    // Subtracted because the saw drops at the wrap where the pulse rises.
    v -= polyBlep(t, ph_.lastIncrement());
    return static_cast<float>(v);
}

float TriangleOsc::next(double freq, int rate, int steps) {
    const double t = ph_.advance(freq, rate);
    double v = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
    if (steps > 1) {
        // Rounds to `steps` levels from -1 to 1: with 16, half is 7.5 and 0.1 becomes 8 / 7.5 - 1,
        // about 0.067.
        const double half = (steps - 1) / 2.0;
        v = std::round((v + 1.0) * half) / half - 1.0;
    }
    return static_cast<float>(v);
}

float SineOsc::next(double freq, int rate) {
    const double t = ph_.advance(freq, rate);
    return static_cast<float>(std::sin(2.0 * kPi * t));
}

// phaseMod is in cycles, not radians, and is not stored, so the carrier's own phase runs on
// undisturbed.
float SineOsc::nextPm(double freq, double phaseMod, int rate) {
    const double t = ph_.advance(freq, rate);
    return static_cast<float>(std::sin(2.0 * kPi * (t + phaseMod)));
}

float LfsrNoise::next(double clock, int rate) {
    acc_ += clock / rate;
    // A clock above the sample rate shifts several times per sample; a slower one holds the last
    // bit.
    while (acc_ >= 1.0) {
        acc_ -= 1.0;
        const int tap = short_ ? 6 : 1;
        const std::uint16_t bit = ((reg_ ^ (reg_ >> tap)) & 1u);
        reg_ = static_cast<std::uint16_t>((reg_ >> 1) | (bit << 14));
    }
    return (reg_ & 1u) ? 1.0f : -1.0f;
}

float OnePole::lowpass(float x, double cutoff, int rate) {
    // Worked out on each call, so the cutoff may sweep from sample to sample.
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / rate);
    z_ += static_cast<float>(a) * (x - z_);
    return z_;
}

// Shares its state with lowpass, so one instance should not serve both.
float OnePole::highpass(float x, double cutoff, int rate) {
    return x - lowpass(x, cutoff, rate);
}

Svf::Coeffs Svf::coeffs(double cutoff, double q, int rate) {
    // tan() runs to infinity at half the sample rate, hence the upper limit of 0.45 of it.
    cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
    const double g = std::tan(kPi * cutoff / rate);
    Coeffs c;
    c.k = 1.0 / std::max(q, 0.05);
    c.a1 = 1.0 / (1.0 + g * (g + c.k));
    c.a2 = g * c.a1;
    c.a3 = g * c.a2;
    return c;
}

// ic1_ and ic2_ hold the two integrators between samples. The result is low, band and high, in
// that order.
Svf::Out Svf::process(float x, const Coeffs& c) {
    const double v3 = x - ic2_;
    const double v1 = c.a1 * ic1_ + c.a2 * v3;
    const double v2 = ic2_ + c.a2 * ic1_ + c.a3 * v3;
    ic1_ = static_cast<float>(2.0 * v1 - ic1_);
    ic2_ = static_cast<float>(2.0 * v2 - ic2_);
    const double high = x - c.k * v1 - v2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(high)};
}

double Adsr::level(double t, double gate) const {
    auto held = [this](double u) {
        if (u < attack) {
            return attack > 0 ? u / attack : 1.0;
        }
        const double d = u - attack;
        return sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4));
    };
    if (t < 0) {
        return 0.0;
    }
    if (t < gate) {
        return held(t);
    }
    // Release starts from the level reached at the gate: with an attack of 0.1 s and a gate of
    // 0.05 s it falls from 0.5, without a jump.
    const double atRelease = held(gate);
    return atRelease * std::exp(-(t - gate) / std::max(release, 1e-4));
}

double hitEnv(double t, double attack, double tau) {
    if (t < 0) {
        return 0.0;
    }
    // An attack of 0 skips the ramp and its division; tau must be above 0.
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

// Note 69 is 440 Hz and 81 is 880 Hz; fractions give detuning.
double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace content::sound
