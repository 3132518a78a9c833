#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace Platform {

// Leaves elements made without a value uninitialised (resize(n)), so that a sound about to be
// written whole is not cleared first; elements given a value (assign(n, 0)) get it.
template <class T> struct DefaultInitAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = DefaultInitAllocator<U>; };
    DefaultInitAllocator() noexcept = default;
    template <class U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using SampleVector = std::vector<std::int16_t, DefaultInitAllocator<std::int16_t>>;

// One sound as the mixer sees it: its samples already in the output format (interleaved stereo
// int16 at the output rate), where it stands, and how it plays.
struct Voice {
    SampleVector samples;
    std::size_t frame = 0; // next frame to mix
    bool playing = false;
    bool looping = false;
    float gain = 1.0f; // linear, 0 (silent) to 1 (as recorded)

    std::size_t frames() const { return samples.size() / 2; }
};

namespace Mixer {

// Mixes out.size() / 2 stereo frames of every playing voice into out (overwritten), clipping the
// sum to the int16 range. Each voice advances by the frames it played; a looping voice wraps to
// its first frame without a gap; a voice that plays its last frame without looping stops there
// and is rewound to frame 0, so playing it again starts it from the beginning. Null entries and
// stopped voices are skipped. Nothing else is touched: no allocation, no clock, no device.
void mix(std::span<Voice* const> voices, std::span<std::int16_t> out);

} // namespace Mixer

} // namespace Platform
