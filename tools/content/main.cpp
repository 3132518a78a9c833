// The content tool: builds the game's content pack from the sources under content/, and checks a
// pack against what the game's code demands of it.
//
//   skarnveil-content build GAME_DIR [--content CONTENT_DIR]
//   skarnveil-content check GAME_DIR
//   skarnveil-content zoom IN.png OUT.png X Y W H SCALE   (a magnified crop, for looking at art)
//   skarnveil-content time GAME_DIR                       (what reading each level's files costs)
//   skarnveil-content overview GAME_DIR LEVEL OUT.png [SHRINK] [--route]  (a level in one picture)
//   skarnveil-content routes GAME_DIR LEVEL               (the route check of one level)
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Content/ItemTypesFileReader.h"
#include "Content/LevelFileReader.h"
#include "Content/SpriteFileReader.h"
#include "Content/TilesFileReader.h"
#include "PackBuilder.h"
#include "Overview.h"
#include "Reachability.h"
#include "PackChecker.h"
#include "Platform/PngFile.h"
#include "Platform/Renderer.h"
#include "sound/SoundMeter.h"

namespace {

int usage() {
    std::cerr << "usage: skarnveil-content build GAME_DIR [--content CONTENT_DIR]\n"
                 "       skarnveil-content check GAME_DIR\n"
                 "       skarnveil-content sounds GAME_DIR\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 9 && std::string(argv[1]) == "zoom") {
        Platform::PngPixels in;
        if (!Platform::loadPng(argv[2], in)) {
            std::cerr << "cannot read " << argv[2] << '\n';
            return 1;
        }
        const int x0 = std::stoi(argv[4]), y0 = std::stoi(argv[5]), w = std::stoi(argv[6]),
                  h = std::stoi(argv[7]), s = std::stoi(argv[8]);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w * s * h * s), 0xFF202020u);
        for (int y = 0; y < h * s; ++y) {
            for (int x = 0; x < w * s; ++x) {
                const int sx = x0 + x / s, sy = y0 + y / s;
                if (sx >= 0 && sy >= 0 && sx < in.width && sy < in.height) {
                    const std::uint32_t p = in.argb[static_cast<std::size_t>(sy * in.width + sx)];
                    // Transparency shows as a checkerboard.
                    const std::uint32_t back = ((x / 8 + y / 8) % 2) ? 0xFF505060u : 0xFF606070u;
                    out[static_cast<std::size_t>(y * w * s + x)] =
                        (p >> 24) ? (p | 0xFF000000u) : back;
                }
            }
        }
        return Platform::savePng(argv[3], w * s, h * s, out.data()) ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "sounds") {
        // Levels, loudness, dynamics, stereo and seams of every sound, and the mix's balance.
        return content::sound::printSoundTable(argv[2], std::cout) ? 0 : 1;
    }
    if (argc >= 5 && argc <= 7 && std::string(argv[1]) == "overview") {
        const bool route = std::string(argv[argc - 1]) == "--route";
        const int shrinkArg = route ? argc - 1 : argc;
        const std::string error = content::drawOverview(
            argv[2], std::stoi(argv[3]), argv[4], shrinkArg == 6 ? std::stoi(argv[5]) : 4, route);
        if (!error.empty()) {
            std::cerr << "skarnveil-content: " << error << '\n';
            return 1;
        }
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "routes") {
        const auto problems =
            content::checkRoutes(argv[2], content::defaultContentDir(), std::stoi(argv[3]));
        for (const std::string& problem : problems) {
            std::cerr << problem << '\n';
        }
        return problems.empty() ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "time") {
        // The content side of a level load: its sheet decoded, its text files read by the
        // game's readers (the texture upload is the renderer's and not counted here).
        const std::filesystem::path g = std::filesystem::path(argv[2]) / "Graphics";
        for (int level = 1; level <= 3; ++level) {
            const std::string n = "level" + std::to_string(level);
            constexpr int ROUNDS = 10;
            const auto start = std::chrono::steady_clock::now();
            std::size_t count = 0;
            for (int i = 0; i < ROUNDS; ++i) {
                Platform::PngPixels sheet;
                Platform::loadPng((g / (n + ".png")).string(), sheet);
                const auto tiles = readTilesFile((g / (n + ".tiles")).string());
                const auto hud = readTilesFile((g / "HUD.tiles").string());
                const auto sprites = readSpriteFile((g / "level1.sprites").string());
                const auto items = readItemTypes((g / (n + ".items")).string());
                std::ifstream in(g / (n + ".level"));
                readLevelHeader(in);
                for (int l = 0; l < 4; ++l) {
                    count += readTileLayer(in, tiles.size() + 1).size();
                }
                count += readShapeRecords(in).size() + readItemPlacements(in).size() +
                         readSpawnRecords(in).size() + sheet.argb.size() % 2 + hud.size() +
                         sprites[0].size() + items.size();
            }
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count() /
                ROUNDS;
            std::cout << n << ": " << ms << " ms a load (" << count / ROUNDS << " records)\n";
        }
        return 0;
    }
    if (argc < 3) {
        return usage();
    }
    const std::string command = argv[1];
    const std::filesystem::path gameDir = argv[2];
    std::filesystem::path contentDir = content::defaultContentDir();
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            contentDir = argv[++i];
        } else {
            return usage();
        }
    }
    try {
        if (command == "build") {
            const auto start = std::chrono::steady_clock::now();
            content::buildPack(contentDir, gameDir);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            std::cout << "content pack built in " << gameDir.string() << " (" << ms << " ms)\n";
            return 0;
        }
        if (command == "check") {
            const auto problems = content::checkPack(gameDir, contentDir);
            for (const std::string& problem : problems) {
                std::cerr << problem << '\n';
            }
            if (!problems.empty()) {
                std::cerr << problems.size() << " broken demand(s) in " << gameDir.string() << '\n';
                return 1;
            }
            std::cout << "content pack in " << gameDir.string() << " is complete\n";
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "skarnveil-content: " << e.what() << '\n';
        return 1;
    }
    return usage();
}
