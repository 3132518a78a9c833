#pragma once

// Measuring the sound pack as a listener hears it: level, loudness, dynamics over time, stereo
// width and loop seams of each file, and the balance of the effects against the level music.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace content::sound {

struct SoundMeasure {
    double seconds = 0.0;
    double peakDb = -144.0; // highest sample, dBFS
    double rmsDb = -144.0;  // over the whole file, both channels, dBFS
    // Integrated loudness with the broadcast K-weighting and gating (LUFS-like; mono counted as
    // if played on both speakers, which is how the game plays it).
    double loudness = -144.0;
    // The loudest 400 ms (the whole file when shorter): how loud a short effect strikes, which
    // the integrated figure understates for a blast with a long tail.
    double momentaryMax = -144.0;
    // Spread of the loudness of 3 s windows (10th to 95th percentile), in dB: how much the
    // music rises and falls. 0 for files shorter than a window.
    double loudnessRange = 0.0;
    double quietestWindow = -144.0, loudestWindow = -144.0; // of those 3 s windows, LUFS
    double correlation = 1.0; // of left and right, 1 for mono
    double sideDb = -144.0;   // side (L-R)/2 against mid (L+R)/2, dB; -144 for mono
    double seamStep = 0.0;    // |last - first| sample, worst channel
    double largestStep = 0.0; // largest step between neighbours inside the file
};

// Samples interleaved by `channels` (1 or 2), floats in [-1, 1].
SoundMeasure measureSamples(const std::vector<float>& samples, int channels, int rate);

// Loudness (as above) of each `window`-second stretch, in order; the last partial one dropped.
std::vector<double> loudnessOverTime(const std::vector<float>& samples, int channels, int rate,
                                     double window);

// Prints one table row per distinct catalogue file of the pack in gameDir and the balance of the
// effects against the level music. Returns false when a file could not be read.
bool printSoundTable(const std::filesystem::path& gameDir, std::ostream& out);

} // namespace content::sound
