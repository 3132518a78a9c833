#pragma once

#include <cstdint>
#include <memory>

struct SDL_Texture; // only the platform layer sees inside

namespace Platform {

// A rectangle of pixels; right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// A picture the renderer can draw: 32-bit ARGB with straight alpha, sampled nearest-neighbour.
// Made only by a Renderer. Destroying the renderer first is safe: the texture then frees nothing.
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    friend class Renderer;
    Texture(SDL_Texture* native, int width, int height, int nativeWidth, int nativeHeight,
            std::weak_ptr<const void> device);

    SDL_Texture* native_;
    int width_;
    int height_;
    int nativeWidth_; // the device texture may be larger than the picture
    int nativeHeight_;
    std::weak_ptr<const void> device_;
    // The colour modulation last given to the device, so unchanged tints cost no call.
    mutable std::uint32_t modulation_ = 0xFFFFFFFF;
};

} // namespace Platform
