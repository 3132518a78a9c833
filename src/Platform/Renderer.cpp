#include "Platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <future>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "Platform/PictureFile.h"
#include "Platform/GlProbe.h"
#include "Platform/SdlWindow.h"
#include "Platform/Window.h"

namespace Platform {

namespace {

constexpr int kFrameWidth = Renderer::kFrameWidth;
constexpr int kFrameHeight = Renderer::kFrameHeight;

// Makes a renderer of the given kind with its frame texture, or nothing.
SDL_Renderer* tryCreate(SDL_Window* window, Uint32 kind, SDL_Texture** frame) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, kind | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        return nullptr;
    }
    // Set while the window is the target: it scales and letterboxes the frame when it is copied.
    SDL_RenderSetLogicalSize(renderer, kFrameWidth, kFrameHeight);
    // Whole multiples of the picture only (chosen from the drawable's real pixels on high-DPI
    // screens): every picture pixel stays a sharp square.
    SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
    *frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               kFrameWidth, kFrameHeight);
    if (*frame == nullptr || SDL_SetRenderTarget(renderer, *frame) != 0) {
        SDL_DestroyRenderer(renderer); // frees the texture too
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureScaleMode(*frame, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(*frame, SDL_BLENDMODE_NONE);
    return renderer;
}

// Whole pixels, so that the two ways of drawing a quad cover the same pixels and neighbouring
// tiles meet without gaps.
float snap(float v) {
    return std::floor(v + 0.5f);
}

void setModulation(SDL_Texture* texture, std::uint32_t& current, std::uint32_t argb) {
    if (current != argb) {
        SDL_SetTextureColorMod(texture, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        SDL_SetTextureAlphaMod(texture, argb >> 24);
        current = argb;
    }
}

// True when the box misses the frame entirely. Corners beyond any sensible size (or not numbers)
// are not drawn either: the device turns them into integers.
bool outsideFrame(float left, float top, float right, float bottom) {
    constexpr float kLimit = 1 << 24;
    return !(right > 0.0f && left < kFrameWidth && bottom > 0.0f && top < kFrameHeight &&
             left > -kLimit && top > -kLimit && right < kLimit && bottom < kLimit);
}

// Texture coordinates of the texels from..to (exclusive) of a texture axis, for the triangles.
void textureRange(int from, int to, int size, int nativeSize, bool software, float out[2]) {
    if (!software) {
        out[0] = static_cast<float>(from) / static_cast<float>(size);
        out[1] = static_cast<float>(to) / static_cast<float>(size);
        return;
    }
    // The software triangles truncate u * size to a texel and stop one texel short of the far
    // coordinate; the far one is therefore given one texel further, into the transparent
    // column (row) every software texture has past its edge. The quarter texel keeps the
    // truncation off the boundary.
    out[0] = (static_cast<float>(from) + 0.25f) / static_cast<float>(nativeSize);
    out[1] = to + 1 == nativeSize
                 ? 1.0f
                 : (static_cast<float>(to) + 1.25f) / static_cast<float>(nativeSize);
}


// The OpenGL renderer string of a GL renderer just made (its context is current); empty for
// other renderers.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        SDL_strncmp(info.name, "opengl", 6) != 0) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's and others' rasterisers that run on the processor.
bool isSoftwareGl(const std::string& name) {
    for (const char* word : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
        if (name.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Presents wait for the display's refresh where it has one. Adaptive where the driver offers it:
// a frame that misses a refresh is shown at once rather than held for the next, so a late frame
// never stalls the loop for a whole extra refresh.
const char* enableVsync(SDL_Renderer* renderer, bool gl) {
    if (SDL_RenderSetVSync(renderer, 1) != 0) {
        return "no vsync";
    }
    if (gl && SDL_GL_SetSwapInterval(-1) == 0) {
        return "adaptive vsync";
    }
    return "vsync";
}

} // namespace

std::unique_ptr<Renderer> Renderer::create(Window& window) {
    SDL_Window* sdlWindow = sdlWindowOf(window);
    if (sdlWindow == nullptr) {
        std::fprintf(stderr, "Skarnveil: cannot draw: there is no window\n");
        return nullptr;
    }
    SDL_Texture* frame = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string why;
    const RendererChoice choice = window.rendererChoice();
    // The dummy driver has no accelerated renderer; elsewhere software is the fallback.
    std::optional<bool> softwareGl;
    if (!window.headless() && choice == RendererChoice::Auto) {
        softwareGl = glIsSoftwareWithoutContext(sdlWindow);
    }
    if (softwareGl == true) {
        why = "no graphics card: OpenGL would be a software one";
    } else if (!window.headless() && choice != RendererChoice::Software) {
        renderer = tryCreate(sdlWindow, SDL_RENDERER_ACCELERATED, &frame);
        const std::string gl = renderer != nullptr ? glRendererName(renderer) : std::string();
        if (renderer != nullptr && choice == RendererChoice::Auto && isSoftwareGl(gl)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            frame = nullptr;
            why = "the OpenGL renderer, " + gl + ", is a software one";
        } else if (renderer == nullptr) {
            why = "no accelerated renderer";
        } else if (!gl.empty()) {
            why = gl;
        }
    } else if (!window.headless()) {
        why = "asked for";
    }
    if (renderer == nullptr) {
        // The window's own surface, copied to the screen as it is: not a texture of some
        // OpenGL that would only rasterise it in software once more.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = tryCreate(sdlWindow, SDL_RENDERER_SOFTWARE, &frame);
    }
    if (renderer == nullptr) {
        std::fprintf(stderr, "Skarnveil: cannot create a renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!window.headless()) {
        const bool gl = info.name != nullptr && SDL_strncmp(info.name, "opengl", 6) == 0;
        const char* vsync = software ? "no vsync" : enableVsync(renderer, gl);
        std::fprintf(stderr, "Skarnveil: drawing %s (%s; %s, %s)\n",
                     software ? "in software" : "on the graphics card",
                     info.name != nullptr ? info.name : "?", why.empty() ? "-" : why.c_str(),
                     vsync);
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, frame, software));
}

Renderer::Renderer(SDL_Renderer* native, SDL_Texture* frame, bool software)
    : native_(native), frame_(frame), alive_(std::make_shared<int>(0)), software_(software) {}

bool Renderer::scalesByWholeFactors() const {
    return SDL_RenderGetIntegerScale(native_) == SDL_TRUE;
}

Renderer::~Renderer() {
    for (auto& [key, picture] : prefetched_) {
        if (SDL_Surface* surface = picture.get()) {
            SDL_FreeSurface(surface);
        }
    }
    for (auto& [key, surface] : kept_) {
        SDL_FreeSurface(surface);
    }
    alive_.reset();
    SDL_DestroyRenderer(native_); // frees every texture made with it, the frame among them
}

std::unique_ptr<Texture> Renderer::createTexture(int width, int height,
                                                 const std::uint32_t* argbPixels) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // Software textures get a transparent column and row past their edge (see textureRange).
    const int pad = software_ ? 1 : 0;
    const int nativeWidth = width + pad, nativeHeight = height + pad;
    SDL_Texture* texture = SDL_CreateTexture(native_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, nativeWidth, nativeHeight);
    if (texture == nullptr) {
        return nullptr;
    }
    std::vector<std::uint32_t> padded;
    if (argbPixels == nullptr) {
        padded.assign(static_cast<std::size_t>(nativeWidth) * nativeHeight, 0);
        argbPixels = padded.data();
    } else if (pad != 0) {
        // Rows with their transparent pad texel, then the transparent row.
        padded.resize(static_cast<std::size_t>(nativeWidth) * nativeHeight);
        for (int y = 0; y < height; ++y) {
            const auto row = padded.begin() + static_cast<std::ptrdiff_t>(y) * nativeWidth;
            std::copy_n(argbPixels + static_cast<std::ptrdiff_t>(y) * width, width, row);
            std::fill(row + width, row + nativeWidth, 0u);
        }
        std::fill(padded.begin() + static_cast<std::ptrdiff_t>(height) * nativeWidth, padded.end(),
                  0u);
        argbPixels = padded.data();
    }
    if (SDL_UpdateTexture(texture, nullptr, argbPixels, nativeWidth * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return std::unique_ptr<Texture>(
        new Texture(texture, width, height, nativeWidth, nativeHeight, alive_));
}

namespace {

// The picture as ARGB pixels scaled to exactly width x height, or null. Touches no renderer: it
// may run on any thread.
SDL_Surface* decodePicture(const std::string& pngPath, int width, int height) {
    SDL_Surface* loaded = loadPictureSurface(pngPath);
    if (loaded == nullptr) {
        return nullptr;
    }
    // A palette's transparent index becomes alpha here.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        return nullptr;
    }
    if (argb->w != width || argb->h != height) {
        SDL_Surface* scaled =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        // Filtered like a picture resized for display; nearest as a last resort.
        if (scaled != nullptr && SDL_SoftStretchLinear(argb, nullptr, scaled, nullptr) != 0) {
            SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
            if (SDL_BlitScaled(argb, nullptr, scaled, nullptr) != 0) {
                SDL_FreeSurface(scaled);
                scaled = nullptr;
            }
        }
        SDL_FreeSurface(argb);
        argb = scaled;
    }
    return argb;
}

std::string prefetchKey(const std::string& pngPath, int width, int height) {
    return pngPath + '\n' + std::to_string(width) + 'x' + std::to_string(height);
}

} // namespace

void Renderer::prefetchTexture(const std::string& pngPath, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const std::string key = prefetchKey(pngPath, width, height);
    if (prefetched_.count(key) != 0) {
        return;
    }
    try {
        prefetched_.emplace(key, std::async(std::launch::async, [pngPath, width, height] {
                                // Nothing thrown is kept for the taker (a destructor among
                                // them): a picture not read ahead is read again when needed.
                                SDL_Surface* picture = nullptr;
                                try {
                                    picture = decodePicture(pngPath, width, height);
                                } catch (...) {
                                }
                                // SDL keeps this thread's error text; the thread is not SDL's.
                                SDL_TLSCleanup();
                                return picture;
                            }));
    } catch (const std::system_error&) {
        // No thread to spare (low memory, a process limit): the picture is read when it is needed.
    } catch (const std::bad_alloc&) {
    }
}

std::unique_ptr<Texture> Renderer::loadTexture(const std::string& pngPath, int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // Read ahead on a thread (waited for if still being read: that is never longer than reading
    // it here) and kept for every later load (a level loaded again).
    const std::string key = prefetchKey(pngPath, width, height);
    SDL_Surface* kept = nullptr;
    if (auto it = prefetched_.find(key); it != prefetched_.end()) {
        kept = it->second.get();
        if (kept != nullptr) {
            kept_[key] = kept;
        }
        prefetched_.erase(it);
    } else if (auto k = kept_.find(key); k != kept_.end()) {
        kept = k->second;
    }
    SDL_Surface* argb = kept != nullptr ? kept : decodePicture(pngPath, width, height);
    if (argb == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Texture> texture;
    if (argb->pitch == width * 4) {
        texture = createTexture(width, height, static_cast<const std::uint32_t*>(argb->pixels));
    } else {
        std::vector<std::uint32_t> packed(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
            std::copy_n(reinterpret_cast<const std::uint32_t*>(row), width,
                        packed.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
        texture = createTexture(width, height, packed.data());
    }
    if (argb != kept) {
        SDL_FreeSurface(argb);
    }
    return texture;
}

std::unique_ptr<Font> Renderer::openFont(const std::string& path, int pixelHeight) {
    if (pixelHeight <= 0 || TTF_Init() != 0) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelHeight);
    if (font == nullptr) {
        TTF_Quit();
        return nullptr;
    }
    // The point size is the em; the line (ascent plus descent) is taller. Shrink the em until
    // the line fits the requested height.
    int size = pixelHeight;
    while (TTF_FontHeight(font) > pixelHeight && size > 1) {
        --size;
        if (TTF_SetFontSize(font, size) != 0) {
            break;
        }
    }
    return std::unique_ptr<Font>(new Font(font, TTF_FontHeight(font), alive_));
}

void Renderer::beginFrame() {
    SDL_SetRenderTarget(native_, frame_);
    SDL_SetRenderDrawColor(native_, 0, 0, 0, 255);
    SDL_RenderClear(native_);
    inFrame_ = true;
}

void Renderer::drawQuad(const Texture& texture, const Rect& source, float centerX, float centerY,
                        const float matrix[16], std::uint32_t argb) {
    if (!inFrame_) {
        return;
    }
    // Only the part of the source inside the texture is drawn, at the place it has in the quad.
    const int left = std::max(source.left, 0);
    const int top = std::max(source.top, 0);
    const int right = std::min(source.right, texture.width_);
    const int bottom = std::min(source.bottom, texture.height_);
    if (right <= left || bottom <= top) {
        return;
    }
    const float x0 = static_cast<float>(left - source.left) - centerX;
    const float x1 = static_cast<float>(right - source.left) - centerX;
    const float y0 = static_cast<float>(top - source.top) - centerY;
    const float y1 = static_cast<float>(bottom - source.top) - centerY;
    // Corners in the order top-left, top-right, bottom-right, bottom-left of the source.
    const float cornerX[4] = {x0, x1, x1, x0};
    const float cornerY[4] = {y0, y0, y1, y1};
    float px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = snap(cornerX[i] * matrix[0] + cornerY[i] * matrix[4] + matrix[12]);
        py[i] = snap(cornerX[i] * matrix[1] + cornerY[i] * matrix[5] + matrix[13]);
    }
    const float minX = std::min({px[0], px[1], px[2], px[3]});
    const float maxX = std::max({px[0], px[1], px[2], px[3]});
    const float minY = std::min({py[0], py[1], py[2], py[3]});
    const float maxY = std::max({py[0], py[1], py[2], py[3]});
    if (outsideFrame(minX, minY, maxX, maxY)) {
        return;
    }
    SDL_Texture* native = texture.native_;

    if (py[0] == py[1] && px[1] == px[2] && py[2] == py[3] && px[3] == px[0]) {
        // Source rows stay screen rows: translated, mirrored, flipped (or scaled). A plain copy
        // is about four times cheaper, and the software triangles would sample differently.
        if (minX == maxX || minY == maxY) {
            return;
        }
        const SDL_Rect src{left, top, right - left, bottom - top};
        const SDL_FRect dst{minX, minY, maxX - minX, maxY - minY};
        const int flip =
            (px[1] < px[0] ? SDL_FLIP_HORIZONTAL : 0) | (py[3] < py[0] ? SDL_FLIP_VERTICAL : 0);
        setModulation(native, texture.modulation_, argb);
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(native_, native, &src, &dst);
        } else {
            SDL_RenderCopyExF(native_, native, &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }

    // Rotated (or sheared): the four transformed corners as two triangles.
    float u[2], v[2];
    textureRange(left, right, texture.width_, texture.nativeWidth_, software_, u);
    textureRange(top, bottom, texture.height_, texture.nativeHeight_, software_, v);
    const SDL_Color colour{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
    const SDL_Vertex vertices[4] = {{{px[0], py[0]}, colour, {u[0], v[0]}},
                                    {{px[1], py[1]}, colour, {u[1], v[0]}},
                                    {{px[2], py[2]}, colour, {u[1], v[1]}},
                                    {{px[3], py[3]}, colour, {u[0], v[1]}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // The tint travels in the vertex colours here.
    setModulation(native, texture.modulation_, 0xFFFFFFFF);
    if (software_) {
        // One triangle a call: given both, the software renderer takes some screen-aligned
        // pairs (those rotated by a quarter turn) for a plain copy and maps them wrongly.
        SDL_RenderGeometry(native_, native, vertices, 4, kIndices, 3);
        SDL_RenderGeometry(native_, native, vertices, 4, kIndices + 3, 3);
    } else {
        SDL_RenderGeometry(native_, native, vertices, 4, kIndices, 6);
    }
}

void Renderer::drawText(const Font& font, int x, int y, const std::string& text,
                        std::uint32_t argb) {
    if (!inFrame_ || text.empty()) {
        return;
    }
    Font::CachedText* entry = nullptr;
    for (Font::CachedText& cached : font.cache_) {
        if (cached.text == text) {
            entry = &cached;
            break;
        }
    }
    if (entry == nullptr) {
        // Rendered white; the colour is applied when drawing, so one entry serves every colour.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font.native_, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) {
            return;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(native_, surface);
        const int width = surface->w, height = surface->h;
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        if (font.cache_.size() < Font::kCacheSize) {
            entry = &font.cache_.emplace_back();
        } else {
            entry = &*std::min_element(
                font.cache_.begin(), font.cache_.end(),
                [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
            SDL_DestroyTexture(entry->texture);
        }
        *entry = Font::CachedText{text, texture, width, height, 0, 0xFFFFFFFF};
    }
    entry->lastUse = ++font.useCount_;
    setModulation(entry->texture, entry->modulation, argb);
    const SDL_Rect dst{x, y, entry->width, entry->height};
    SDL_RenderCopy(native_, entry->texture, nullptr, &dst);
}

void Renderer::endFrame() {
    if (overlay_ && inFrame_) {
        overlay_();
    }
    inFrame_ = false;
    SDL_SetRenderTarget(native_, nullptr);
    SDL_SetRenderDrawColor(native_, 0, 0, 0, 255);
    SDL_RenderClear(native_); // the letterbox bars
    SDL_RenderCopy(native_, frame_, nullptr, nullptr);
    SDL_RenderPresent(native_);
}

std::vector<std::uint32_t> Renderer::readFrame() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    // Read from the frame texture itself: the window holds the scaled copy, not 640 x 480.
    SDL_Texture* previous = SDL_GetRenderTarget(native_);
    if (previous != frame_ && SDL_SetRenderTarget(native_, frame_) != 0) {
        return {};
    }
    const int result = SDL_RenderReadPixels(native_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                            pixels.data(), kFrameWidth * 4);
    if (previous != frame_) {
        SDL_SetRenderTarget(native_, previous);
    }
    if (result != 0) {
        return {};
    }
    // The frame is opaque, as on screen; blending only leaves rounding in its alpha.
    for (std::uint32_t& p : pixels) {
        p |= 0xFF000000u;
    }
    return pixels;
}

bool Renderer::saveFramePng(const std::string& path) {
    const std::vector<std::uint32_t> pixels = readFrame();
    return !pixels.empty() && savePng(path, kFrameWidth, kFrameHeight, pixels.data());
}

bool savePng(const std::string& path, int width, int height, const std::uint32_t* argbPixels) {
    if (width <= 0 || height <= 0 || argbPixels == nullptr) {
        return false;
    }
    // SDL only reads the pixels here, though the call takes them as writable.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argbPixels), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace Platform
