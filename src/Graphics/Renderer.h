#pragma once

#include <memory>
#include <string>

#include "Graphics/Image.h"

namespace Platform {
class Renderer;
class Window;
class Font;
} // namespace Platform

// The drawing layer: the only game code that talks to the drawing device. Frame and batch
// bracketing for now; tiles, sprites, items and text come with the drawing work.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void init(Platform::Window& window);
    void release();

    // Releases what the variable holds, then loads the picture at the requested size; a missing
    // picture leaves the variable empty. Returns 0, or a negative code on failure.
    int loadTexture(_GRAPHICS::TextureVariable& slot, const std::string& fileName, int width,
                    int height);

    void beginFrame();
    void beginSprites();
    void endSprites();
    void endFrame();

    // Negative after a failed start-up step; drawing then does nothing.
    int status() const { return status_; }
    Platform::Renderer* device() { return device_.get(); }

private:
    std::unique_ptr<Platform::Renderer> device_;
    std::unique_ptr<Platform::Font> font_;
    int status_ = 0;
};
