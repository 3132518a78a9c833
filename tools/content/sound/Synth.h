#pragma once

// The small synthesiser the sound pack is made with: oscillators, noise, envelopes and filters,
// all working on float samples in [-1, 1]. Everything is deterministic: noise comes from seeded
// generators, never from the clock.

#include <cstdint>
#include <vector>

namespace content::sound {

constexpr double kPi = 3.14159265358979323846;

// A rendered sound: mono when `right` is empty.
struct Sound {
    int rate = 22050;
    std::vector<float> left;
    std::vector<float> right;

    bool stereo() const { return !right.empty(); }
    std::size_t frames() const { return left.size(); }
    double seconds() const { return static_cast<double>(left.size()) / rate; }
};

Sound makeMono(int rate, double seconds);
Sound makeStereo(int rate, double seconds);
// Spreads a mono sound into stereo (no-op for a stereo sound).
void toStereo(Sound& sound);
// Scales so that the largest absolute sample is `peak` (silence stays silence).
void normalise(Sound& sound, float peak);
float peakOf(const Sound& sound);
// Gentle saturation that keeps small signals linear.
float softClip(float x);

// xorshift32: fast, seeded, the same numbers on every machine.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next();
    float uniform();                                    // [0, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; } // [-1, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t state_;
};

// Phase accumulator in cycles; the oscillators below read it.
class Phasor {
public:
    explicit Phasor(double phase = 0.0) : phase_(phase) {}
    // Returns the phase before advancing by freq / rate.
    double advance(double freq, int rate);
    double phase() const { return phase_; }
    double lastIncrement() const { return inc_; }

private:
    double phase_;
    double inc_ = 0.0;
};

// Band-limited (polyBLEP) pulse and saw so that high notes do not alias into hiss.
class PulseOsc {
public:
    float next(double freq, double duty, int rate);

private:
    Phasor ph_;
};

class SawOsc {
public:
    float next(double freq, int rate);

private:
    Phasor ph_;
};

class TriangleOsc {
public:
    // steps > 0 quantises the wave to that many levels, the stepped triangle of chip sound chips.
    float next(double freq, int rate, int steps = 0);

private:
    Phasor ph_;
};

class SineOsc {
public:
    explicit SineOsc(double phase = 0.0) : ph_(phase) {}
    float next(double freq, int rate);
    float nextPm(double freq, double phaseMod, int rate); // phase modulation in cycles

private:
    Phasor ph_;
};

// Chip-style noise: a 15-bit shift register clocked at a chosen rate (short mode sounds metallic).
class LfsrNoise {
public:
    explicit LfsrNoise(bool shortMode = false) : short_(shortMode) {}
    float next(double clock, int rate);

private:
    std::uint16_t reg_ = 1;
    double acc_ = 0.0;
    bool short_;
};

// One-pole filters, for gentle tone shaping.
class OnePole {
public:
    float lowpass(float x, double cutoff, int rate);
    float highpass(float x, double cutoff, int rate);

private:
    float z_ = 0.0f;
};

// Topology-preserving state-variable filter: safe to sweep every sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    // Coefficients for one cutoff and resonance, to reuse over a block of samples.
    struct Coeffs {
        double k, a1, a2, a3;
    };
    static Coeffs coeffs(double cutoff, double q, int rate);
    Out process(float x, const Coeffs& c);
    Out process(float x, double cutoff, double q, int rate) {
        return process(x, coeffs(cutoff, q, rate));
    }
    float lowpass(float x, double cutoff, double q, int rate) {
        return process(x, cutoff, q, rate).low;
    }
    float bandpass(float x, double cutoff, double q, int rate) {
        return process(x, cutoff, q, rate).band;
    }
    float highpass(float x, double cutoff, double q, int rate) {
        return process(x, cutoff, q, rate).high;
    }

private:
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Envelopes, as functions of time in seconds.
// Linear attack, exponential decay towards sustain while the gate is held, then an exponential
// release from wherever the level was when the gate closed.
struct Adsr {
    double attack = 0.003, decay = 0.1, sustain = 0.7, release = 0.05;
    double level(double t, double gate) const;
    double length(double gate) const { return gate + release * 5.0; }
};

// exp(-t / tau) after a linear attack of `attack` seconds.
double hitEnv(double t, double attack, double tau);

double midiToHz(double note);

} // namespace content::sound
