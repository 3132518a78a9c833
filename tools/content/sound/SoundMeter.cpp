/*
 * Turns decoded samples into level, loudness, dynamics and stereo figures, and prints them as
 * Markdown tables for the sound pack. The path through the loudness code is fixed: samples are
 * K-weighted per channel over the whole file, cut into blocks, reduced to mean powers, gated, and
 * turned into LUFS at the end. Averages are taken over powers and not over decibels, so block
 * results stay linear until the last step. printSoundTable drives it all: it reads and measures
 * each distinct catalogue file, keeps the rows, and then compares them with the level music once
 * its average is known.
 */
#include "sound/SoundMeter.h"

#include "sound/SoundCatalogue.h"
#include "sound/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <set>

namespace content::sound {

namespace {

// Stands in for minus infinity, since log10 of zero power has no finite value. SoundMeasure starts
// its dB fields at the same figure, so "silent" and "not measured" read alike.
constexpr double kFloor = -144.0;

// Takes a power, not an amplitude, so callers square a peak first: 0.5 becomes 0.25 and reads
// about -6.0 dB.
double toDb(double power) {
    return power > 0.0 ? 10.0 * std::log10(power) : kFloor;
}

// Second-order filter in transposed direct form II, with coefficients already divided by a0. z1
// and z2 carry the signal's past, so one instance must serve one channel and see its samples in
// order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The broadcast K-weighting (a high shelf of about +4 dB above 1.7 kHz and a high pass at
// 38 Hz), worked out for any sample rate.
std::vector<std::vector<double>> kWeighted(const std::vector<float>& samples, int channels,
                                           int rate) {
    const double kPiD = 3.14159265358979323846;
    std::vector<std::vector<double>> out(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c) {
        // tan() pre-warps the corner frequency so that it lands in the right place at this rate.
        // The rate must be well above twice 1682 Hz for the shelf to make sense.
        double K = std::tan(kPiD * 1681.974450955533 / rate);
        const double Q = 0.7071752369554196;
        const double Vh = std::pow(10.0, 3.999843853973347 / 20.0);
        const double Vb = std::pow(Vh, 0.4996667741545416);
        double a0 = 1.0 + K / Q + K * K;
        Biquad shelf{(Vh + Vb * K / Q + K * K) / a0, 2.0 * (K * K - Vh) / a0,
                     (Vh - Vb * K / Q + K * K) / a0, 2.0 * (K * K - 1.0) / a0,
                     (1.0 - K / Q + K * K) / a0};
        K = std::tan(kPiD * 38.13547087602444 / rate);
        const double Q2 = 0.5003270373238773;
        a0 = 1.0 + K / Q2 + K * K;
        // The numerator stays 1, -2, 1 instead of being divided by a0. Both filters are built
        // inside the channel loop, so each channel starts from a cleared state.
        Biquad high{1.0, -2.0, 1.0, 2.0 * (K * K - 1.0) / a0, (1.0 - K / Q2 + K * K) / a0};
        auto& ch = out[static_cast<std::size_t>(c)];
        ch.reserve(samples.size() / static_cast<std::size_t>(channels));
        for (std::size_t i = static_cast<std::size_t>(c); i < samples.size();
             i += static_cast<std::size_t>(channels)) {
            // The filters run over the whole channel before any cutting into blocks; restarting
            // them per block would add a transient to every block.
            ch.push_back(high.run(shelf.run(samples[i])));
        }
    }
    return out;
}

// Weighted power of frames [from, to), summed over the two speakers (a mono file plays on both).
double blockPower(const std::vector<std::vector<double>>& w, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (const auto& ch : w) {
        double s = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            s += ch[i] * ch[i];
        }
        // A mean rather than a sum, so blocks of different lengths compare. The lower bound of 1
        // keeps an empty range from dividing by zero.
        sum += s / static_cast<double>(std::max<std::size_t>(to - from, 1));
    }
    // Doubling the power puts a mono file 3 dB above the same signal in one speaker, and level
    // with a stereo file whose channels are equal.
    return w.size() == 1 ? 2.0 * sum : sum;
}

// The -0.691 offset is part of the broadcast loudness formula and offsets the gain of the
// K-weighting near 1 kHz. A summed power of 0.1 gives -10.691.
double lufs(double power) {
    return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : kFloor;
}

// Gated loudness over blocks of `block` seconds stepped by `hop`; returns the block powers that
// pass the absolute gate (-70).
std::vector<double> gatedBlocks(const std::vector<std::vector<double>>& w, int rate, double block,
                                double hop) {
    const std::size_t frames = w.empty() ? 0 : w[0].size();
    // At 22050 Hz a 0.4 s block is 8820 frames and a 0.1 s hop 2205, so neighbouring blocks share
    // three quarters. The hop is held to at least one frame or the loop below would not advance.
    const auto len = static_cast<std::size_t>(block * rate);
    const auto step = std::max<std::size_t>(static_cast<std::size_t>(hop * rate), 1);
    std::vector<double> powers;
    if (frames == 0) {
        return powers;
    }
    // A sound shorter than one block is measured whole, so that a brief effect still gets a
    // figure. In longer files, trailing frames that fill no further block are left out.
    if (frames < len) {
        powers.push_back(blockPower(w, 0, frames));
    } else {
        for (std::size_t at = 0; at + len <= frames; at += step) {
            powers.push_back(blockPower(w, at, at + len));
        }
    }
    std::vector<double> kept;
    for (double p : powers) {
        if (lufs(p) > -70.0) {
            kept.push_back(p);
        }
    }
    return kept;
}

// Interpolates between sorted neighbours; the vector is taken by value because it gets sorted.
// With five values and q = 0.95, pos is 3.8, so the result lies 0.8 of the way from v[3] to v[4].
// hi is clamped for a single value or q = 1.
double percentile(std::vector<double> v, double q) {
    if (v.empty()) {
        return kFloor;
    }
    std::sort(v.begin(), v.end());
    const double pos = q * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(pos);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}

// A file that cannot be opened yields an empty vector, not an exception.
std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

std::vector<double> loudnessOverTime(const std::vector<float>& samples, int channels, int rate,
                                     double window) {
    const auto w = kWeighted(samples, channels, rate);
    const std::size_t frames = w.empty() ? 0 : w[0].size();
    const auto len = static_cast<std::size_t>(window * rate);
    std::vector<double> out;
    // Windows sit end to end and are not gated, so a silent stretch shows up as -144 instead of
    // vanishing. The len > 0 test stops an endless loop when the window is shorter than one
    // sample.
    for (std::size_t at = 0; len > 0 && at + len <= frames; at += len) {
        out.push_back(lufs(blockPower(w, at, at + len)));
    }
    return out;
}

SoundMeasure measureSamples(const std::vector<float>& samples, int channels, int rate) {
    SoundMeasure m;
    // Fewer than two frames leave no step to measure, so the defaults are returned.
    if (channels < 1 || channels > 2 || rate <= 0 || samples.size() < 2u * channels) {
        return m;
    }
    const auto ch = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / ch;
    m.seconds = static_cast<double>(frames) / rate;
    double top = 0.0, square = 0.0;
    for (float v : samples) {
        top = std::max(top, static_cast<double>(std::fabs(v)));
        square += static_cast<double>(v) * v;
    }
    m.peakDb = toDb(top * top);
    m.rmsDb = toDb(square / static_cast<double>(samples.size()));
    for (std::size_t c = 0; c < ch; ++c) {
        double largest = 0.0;
        for (std::size_t i = 1; i < frames; ++i) {
            largest = std::max(largest, static_cast<double>(std::fabs(samples[i * ch + c] -
                                                                      samples[(i - 1) * ch + c])));
        }
        // largestStep and seamStep are in the same linear units, so the table can show them side
        // by side: a seam above the largest inner step stands out as a click.
        m.largestStep = std::max(m.largestStep, largest);
        m.seamStep = std::max(
            m.seamStep, static_cast<double>(std::fabs(samples[(frames - 1) * ch + c] - samples[c])));
    }
    if (ch == 2) {
        double ll = 0.0, rr = 0.0, lr = 0.0, mid = 0.0, side = 0.0;
        for (std::size_t i = 0; i < frames; ++i) {
            const double l = samples[2 * i], r = samples[2 * i + 1];
            ll += l * l;
            rr += r * r;
            lr += l * r;
            mid += 0.25 * (l + r) * (l + r);
            side += 0.25 * (l - r) * (l - r);
        }
        // Normalised product without removing the mean: equal channels give 1, opposite ones -1. A
        // silent channel would divide by zero, so it counts as 1.
        m.correlation = ll > 0.0 && rr > 0.0 ? lr / std::sqrt(ll * rr) : 1.0;
        m.sideDb = mid > 0.0 && side > 0.0 ? 10.0 * std::log10(side / mid) : kFloor;
    }

    const auto w = kWeighted(samples, channels, rate);
    // Integrated: 400 ms blocks overlapping by three quarters, gated at -70 and then 10 dB
    // under the mean of what is left.
    const auto blocks = gatedBlocks(w, rate, 0.4, 0.1);
    for (double p : blocks) {
        m.momentaryMax = std::max(m.momentaryMax, lufs(p));
    }
    if (!blocks.empty()) {
        double mean = 0.0;
        for (double p : blocks) {
            mean += p;
        }
        mean /= static_cast<double>(blocks.size());
        // The second gate keeps pauses from pulling the figure down. With half the blocks at -20
        // LUFS and half at -50, the mean power is about -23, the gate -33, and the result stays
        // -20.
        const double gate = lufs(mean) - 10.0;
        double kept = 0.0;
        int count = 0;
        for (double p : blocks) {
            if (lufs(p) > gate) {
                kept += p;
                ++count;
            }
        }
        m.loudness = count > 0 ? lufs(kept / count) : kFloor;
    }
    // Dynamics: 3 s windows a second apart, gated 20 dB under their mean.
    if (m.seconds >= 3.0) {
        const auto windows = gatedBlocks(w, rate, 3.0, 1.0);
        double mean = 0.0;
        for (double p : windows) {
            mean += p;
        }
        std::vector<double> levels;
        if (!windows.empty()) {
            const double gate = lufs(mean / static_cast<double>(windows.size())) - 20.0;
            for (double p : windows) {
                if (lufs(p) > gate) {
                    levels.push_back(lufs(p));
                }
            }
        }
        if (!levels.empty()) {
            // The percentiles keep one loud hit or a short fade from setting the range. The two
            // extremes below are taken after the gate, so near-silent windows do not count as the
            // quietest.
            m.loudnessRange = percentile(levels, 0.95) - percentile(levels, 0.10);
            m.quietestWindow = *std::min_element(levels.begin(), levels.end());
            m.loudestWindow = *std::max_element(levels.begin(), levels.end());
        }
    }
    return m;
}

bool printSoundTable(const std::filesystem::path& gameDir, std::ostream& out) {
    bool ok = true;
    std::set<std::string> seen;
    struct Row {
        std::string path;
        SoundMeasure m;
        bool music;
        std::vector<double> overTime; // music only
    };
    // Rows are kept because the balance table needs the average of the level music, which is known
    // after the last file.
    std::vector<Row> rows;
    out << "| id | file | format | s | KB | peak dBFS | RMS dBFS | LUFS | max 400 ms | LRA dB | "
           "quiet..loud 3 s | L/R corr | side dB | seam / largest step |\n";
    out << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::uintmax_t total = 0;
    for (const CatalogueEntry& e : soundCatalogue()) {
        if (!seen.insert(e.path).second) {
            continue;
        }
        const auto file = gameDir / e.path;
        const auto bytes = readAll(file);
        const auto info = parseWav(bytes);
        // A rejected file gets a short row and turns the result false, but the rest are still
        // measured. It counts neither in the total nor in the balance.
        if (!info || !judgeWav(info).empty()) {
            out << "| " << e.id << " | " << e.path << " | unreadable |\n";
            ok = false;
            continue;
        }
        total += bytes.size();
        const auto samples = decodeSamples(bytes, *info);
        const SoundMeasure m = measureSamples(samples, info->channels, info->rate);
        // Music is recognised by its folder in the catalogue path, not by SoundKind, so moving
        // those files changes this table.
        const bool music = e.path.find("/Music/") != std::string::npos;
        rows.push_back({e.path, m, music,
                        music ? loudnessOverTime(samples, info->channels, info->rate, 2.0)
                              : std::vector<double>{}});
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole path.
        std::string name = e.path.substr(e.path.rfind('/') + 1);
        char line[512];
        std::snprintf(line, sizeof line,
                      "| %d | %s | %d Hz %s %d-bit | %.2f | %.0f | %.1f | %.1f | %.1f | %.1f | %.1f | "
                      "%.1f..%.1f | %.2f | %.1f | %.3f / %.3f |\n",
                      e.id, name.c_str(), info->rate, info->channels == 2 ? "stereo" : "mono",
                      info->bits, m.seconds, static_cast<double>(bytes.size()) / 1024.0, m.peakDb,
                      m.rmsDb, m.loudness, m.momentaryMax, m.loudnessRange, m.quietestWindow, m.loudestWindow,
                      m.correlation, m.sideDb, m.seamStep, m.largestStep);
        out << line;
    }
    out << "\nTotal: " << std::fixed << std::setprecision(2)
        << static_cast<double>(total) / (1024.0 * 1024.0) << " MB\n";

    // Balance: each effect against the level music as it plays for most of the game.
    double musicPower = 0.0;
    int levels = 0;
    for (const Row& r : rows) {
        if (r.music && r.path.find("boss") == std::string::npos) {
            // Back to power before averaging: levels of -20 and -14 LUFS average to about -16.0,
            // not -17.
            musicPower += std::pow(10.0, r.m.loudness / 10.0);
            ++levels;
        }
    }
    out << "\nThe music's loudness over time (LUFS, 2 s windows, rounded):\n\n";
    for (const Row& r : rows) {
        if (!r.music) {
            continue;
        }
        out << "- " << r.path.substr(r.path.rfind('/') + 1) << ":";
        for (double l : r.overTime) {
            out << ' ' << static_cast<int>(std::lround(l));
        }
        out << '\n';
    }
    // With no level music measured there is nothing to compare with, and the division below would
    // be by zero.
    if (levels == 0) {
        return ok;
    }
    const double music = 10.0 * std::log10(musicPower / levels);
    // The fixed notation set for the total still holds on the stream, so the precision here means
    // one decimal.
    out << "\nBalance: the level music averages " << std::setprecision(1) << music
        << " LUFS; each file against it (dB, + is louder than the music):\n\n";
    out << "| file | LUFS | against the music | loudest 400 ms against the music |\n"
           "|---|---|---|---|\n";
    for (const Row& r : rows) {
        char line[256];
        std::snprintf(line, sizeof line, "| %s | %.1f | %+.1f | %+.1f |\n", r.path.c_str(),
                      r.m.loudness, r.m.loudness - music, r.m.momentaryMax - music);
        out << line;
    }
    return ok;
}

} // namespace content::sound
