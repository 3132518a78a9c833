#include "Content/PackDigest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Eight bytes at a time: the pack is tens of megabytes, read at every start of a recorded game.
class Digest {
public:
    void add(const char* data, std::size_t size) {
        std::size_t i = 0;
        if (filled_ == 0) {
            // Whole words straight from memory: the same as byte by byte on a little-endian
            // machine, the only kind the game is built for.
            for (; i + 8 <= size; i += 8) {
                std::memcpy(&word_, data + i, 8);
                mix();
            }
        }
        for (; i < size; ++i) {
            word_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[i]))
                     << (8 * filled_);
            if (++filled_ == 8) {
                mix();
            }
        }
    }
    // Ends a field (a path, a file), so that no two packs of different files read the same.
    void end(std::uint64_t length) {
        if (filled_ > 0) {
            mix();
        }
        word_ = length ^ 0x9E3779B97F4A7C15ull;
        mix();
    }
    std::uint64_t value() const {
        std::uint64_t h = hash_;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return h;
    }

private:
    void mix() {
        hash_ = (hash_ ^ word_) * 0x100000001B3ull;
        hash_ ^= hash_ >> 29;
        word_ = 0;
        filled_ = 0;
    }

    std::uint64_t hash_ = 0xCBF29CE484222325ull;
    std::uint64_t word_ = 0;
    int filled_ = 0;
};

} // namespace

std::string packDigest(const std::string& root) {
    const fs::path base = root.empty() ? fs::path(".") : fs::path(root);
    std::vector<std::string> files;
    for (const char* folder : {"Graphics", "Sound FX"}) {
        std::error_code ec;
        fs::recursive_directory_iterator it(base / folder,
                                            fs::directory_options::follow_directory_symlink |
                                                fs::directory_options::skip_permission_denied,
                                            ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError)) {
                files.push_back(fs::relative(it->path(), base, typeError).generic_string());
            }
        }
    }
    std::sort(files.begin(), files.end());
    Digest digest;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        digest.add(name.data(), name.size());
        digest.end(name.size());
        std::ifstream in(base / name, std::ios::binary);
        std::uint64_t length = 0;
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = static_cast<std::size_t>(in.gcount());
            digest.add(buffer.data(), got);
            length += got;
        }
        digest.end(length);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.value()));
    return text;
}
