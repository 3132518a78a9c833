#pragma once

// A compact digest of a state log: a hash of every kLinesPerChunk lines and of the whole, with
// the line count. Kept in tests/data/log_digests for the recorded runs, it tells whether a change
// left a run's log as it was, and where it first differs, without keeping the logs themselves.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace log_digest {

constexpr std::size_t kLinesPerChunk = 500;

// The line without the fields that differ from run to run of the same script (the process's
// memory).
inline std::string canonical(const std::string& line) {
    std::string out;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        if (word.rfind("rssKb=", 0) == 0) {
            continue;
        }
        if (!out.empty()) {
            out += ' ';
        }
        out += word;
    }
    return out;
}

struct Digest {
    std::size_t lines = 0;
    std::vector<std::uint64_t> chunks;
    std::uint64_t total = 0;

    bool operator==(const Digest&) const = default;
};

// 64-bit FNV-1a over the bytes, each line ended by a newline.
inline void mix(std::uint64_t& hash, const std::string& text) {
    for (const char c : text + '\n') {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
}

inline Digest ofLog(std::istream& in) {
    constexpr std::uint64_t kBasis = 0xcbf29ce484222325ull;
    Digest d;
    d.total = kBasis;
    std::uint64_t chunk = kBasis;
    for (std::string line; std::getline(in, line);) {
        const std::string c = canonical(line);
        mix(chunk, c);
        mix(d.total, c);
        if (++d.lines % kLinesPerChunk == 0) {
            d.chunks.push_back(chunk);
            chunk = kBasis;
        }
    }
    if (d.lines % kLinesPerChunk != 0) {
        d.chunks.push_back(chunk);
    }
    return d;
}

inline std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

inline std::string write(const Digest& d, const std::string& about) {
    std::ostringstream out;
    out << "# " << about << "\n# Re-recorded by tools/record-log-digests.sh; " << kLinesPerChunk
        << " lines a chunk, rssKb left out.\nlines " << d.lines << "\n";
    for (std::size_t i = 0; i < d.chunks.size(); ++i) {
        out << "chunk " << i << ' ' << hex(d.chunks[i]) << "\n";
    }
    out << "total " << hex(d.total) << "\n";
    return out.str();
}

// False when the text is not a digest.
inline bool read(std::istream& in, Digest& d) {
    d = Digest();
    bool sawLines = false, sawTotal = false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "lines") {
            sawLines = static_cast<bool>(words >> d.lines);
        } else if (key == "chunk" || key == "total") {
            std::size_t index = 0;
            if (key == "chunk" && !(words >> index && index == d.chunks.size())) {
                return false;
            }
            std::string value;
            if (!(words >> value) || value.size() != 16) {
                return false;
            }
            const std::uint64_t v = std::stoull(value, nullptr, 16);
            if (key == "chunk") {
                d.chunks.push_back(v);
            } else {
                d.total = v;
                sawTotal = true;
            }
        } else {
            return false;
        }
    }
    return sawLines && sawTotal;
}

// Where two digests part: "" when they are the same.
inline std::string difference(const Digest& recorded, const Digest& now) {
    if (recorded == now) {
        return {};
    }
    for (std::size_t i = 0; i < recorded.chunks.size() && i < now.chunks.size(); ++i) {
        if (recorded.chunks[i] != now.chunks[i]) {
            return "the log differs first within lines " + std::to_string(i * kLinesPerChunk + 1) +
                   "-" + std::to_string((i + 1) * kLinesPerChunk) + " (recorded " +
                   std::to_string(recorded.lines) + " lines, now " + std::to_string(now.lines) +
                   ")";
        }
    }
    return "the log has " + std::to_string(now.lines) + " lines, the recorded one " +
           std::to_string(recorded.lines);
}

} // namespace log_digest
