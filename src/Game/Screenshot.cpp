#include "Game/Screenshot.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "Platform/Renderer.h"

std::string saveScreenshot(Platform::Renderer* device) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("screenshot-") + stamp + ".png";
    // Never overwrite an earlier picture taken within the same second.
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec) && n < 1000; ++n) {
        name = std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png";
    }
    if (device == nullptr || std::filesystem::exists(name, ec) || !device->saveFramePng(name)) {
        std::fprintf(stderr, "Skarnveil: could not save the screenshot %s\n", name.c_str());
        return {};
    }
    // The full path: the game folder is not where a player would look first.
    const std::filesystem::path full = std::filesystem::absolute(name, ec);
    std::printf("Screenshot saved: %s\n", ec ? name.c_str() : full.c_str());
    std::fflush(stdout);
    return name;
}
