#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

// The fuzzer's bytes as the text stream a reader is given; the game opens its files in text
// mode, which on this platform passes every byte through unchanged.
inline std::istringstream fuzzStream(const std::uint8_t* data, std::size_t size) {
    return std::istringstream(std::string(reinterpret_cast<const char*>(data), size));
}

// A broken promise of a reader is a finding like a crash.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            __builtin_trap();                                                                      \
        }                                                                                          \
    } while (false)
