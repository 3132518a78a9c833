#include "Platform/GlProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace Platform {

namespace {

// A graphics card's driver makes device nodes: the kernel's DRM ones, or the proprietary NVIDIA
// driver's own.
bool hasGraphicsDevice() {
    std::error_code ec;
    for (const char* dir : {"/dev/dri", "/dev"}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if ((std::string(dir) == "/dev/dri" &&
                 (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0)) ||
                (std::string(dir) == "/dev" && name.rfind("nvidia", 0) == 0)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::optional<bool> glIsSoftwareWithoutContext(SDL_Window* window) {
    // Without a graphics device every OpenGL is a software one (a virtual display, a machine
    // without a GPU driver).
    if (!hasGraphicsDevice()) {
        return true;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
        return std::nullopt;
    }
    void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (gl == nullptr) {
        return std::nullopt;
    }
    using GetProc = void* (*)(const unsigned char*);
    using QueryRenderer = int (*)(Display*, int, int, int, unsigned int*);
    using DefaultScreenOf = int (*)(Display*);
    constexpr int kRendererAccelerated = 0x8186; // GLX_RENDERER_ACCELERATED_MESA
    std::optional<bool> software;
    const auto getProc = reinterpret_cast<GetProc>(dlsym(gl, "glXGetProcAddressARB"));
    const auto query =
        getProc != nullptr
            ? reinterpret_cast<QueryRenderer>(getProc(
                  reinterpret_cast<const unsigned char*>("glXQueryRendererIntegerMESA")))
            : nullptr;
    const auto defaultScreen =
        reinterpret_cast<DefaultScreenOf>(dlsym(RTLD_DEFAULT, "XDefaultScreen"));
    unsigned int accelerated = 0;
    if (query != nullptr && defaultScreen != nullptr &&
        query(info.info.x11.display, defaultScreen(info.info.x11.display), 0,
              kRendererAccelerated, &accelerated) != 0) {
        software = accelerated == 0;
    }
    // Left loaded: the GL library does not expect to be unloaded while its display is open.
    return software;
#else
    (void)window;
    return std::nullopt;
#endif
}

} // namespace Platform
