// The screens as the headless driver draws them, from a small level whose pictures the test
// paints itself: the splash, the menu, play with the HUD, the credits and game over.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <unistd.h>

#include "Platform/Renderer.h"
#include "Platform/Texture.h"
#include "Platform/Window.h"
#include "support/ScriptedRun.h"

namespace fs = std::filesystem;

namespace {

// Colours are 0xAARRGGBB, all opaque. Every painted area has a colour of its own, so one pixel of
// a screenshot tells what was drawn there. None of them passes the test in Shot::yellowIn, which
// leaves yellow to the text.
constexpr std::uint32_t kLogo = 0xFFC03020, kMenu = 0xFF204080, kGameOver = 0xFF602060,
                        kCredits = 0xFF208020, kEdge = 0xFFFF0000;
constexpr std::uint32_t kHudFrame = 0xFF808080, kCursor = 0xFFFFFFFF, kHealth = 0xFF00C000,
                        kBossFill = 0xFFFF00FF;
constexpr std::uint32_t kGround = 0xFF806040, kSky = 0xFF80C0FF, kBackground = 0xFF102040,
                        kPillar = 0xFF9030C0, kItem = 0xFF40FF40;
constexpr std::uint32_t kPlayer = 0xFFFFE0A0, kFists = 0xFFFF8000;

// A canvas in memory, stored row by row from the top. The default fill of 0 has alpha 0, so
// whatever is not painted stays transparent.
struct Picture {
    int w, h;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h, std::uint32_t fill = 0)
        : w(w), h(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    // Right and bottom are exclusive: rect(639, 0, 1, 480, c) paints column 639 alone. Nothing is
    // clipped, so the rectangle has to lie inside the picture.
    void rect(int left, int top, int width, int height, std::uint32_t c) {
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                pixels[static_cast<std::size_t>(y) * w + x] = c;
            }
        }
    }
    bool save(const fs::path& file) const {
        return Platform::savePng(file.string(), w, h, pixels.data());
    }
};

class DrawingScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named by process too: other checkouts may run the same tests at the same time.
        dir = fs::temp_directory_path() /
              ("skarnveil-drawing-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        // Leftovers of an earlier process with the same id have to go first, because copy_file
        // throws when its target exists. For the same reason the stored graphics are copied before
        // the painted ones are saved.
        fs::remove_all(dir);
        const fs::path graphics = dir / "game" / "Graphics";
        fs::create_directories(graphics);
        for (const auto& entry : fs::directory_iterator(SKARNVEIL_TEST_DATA "/drawing/Graphics")) {
            fs::copy_file(entry.path(), graphics / entry.path().filename());
        }
        // Full-screen pictures; the menu's last column and row must never show.
        Picture logo(640, 480, kLogo), menu(640, 480, kMenu), over(640, 480, kGameOver),
            credits(640, 480, kCredits);
        // A menu drawn from one column or row too many shows this red at its border.
        menu.rect(639, 0, 1, 480, kEdge);
        menu.rect(0, 479, 640, 1, kEdge);
        over.rect(639, 0, 1, 480, kEdge);
        Picture hud(715, 715);
        hud.rect(0, 0, 208, 40, kHudFrame);
        hud.rect(0, 40, 16, 16, kCursor);
        hud.rect(0, 60, 162, 16, kHealth);
        hud.rect(0, 80, 162, 16, kBossFill);
        Picture level(1200, 1200);
        level.rect(0, 0, 64, 80, kGround);
        level.rect(64, 0, 64, 100, kSky);
        level.rect(128, 0, 128, 480, kBackground);
        level.rect(256, 0, 32, 200, kPillar);
        level.rect(300, 0, 16, 16, kItem);
        Picture sprites(1600, 1600);
        sprites.rect(0, 0, 32, 48, kPlayer);
        sprites.rect(40, 0, 16, 14, kFists);
        // Pointers keep the pictures from being copied into the list. A failed save is fatal, and
        // googletest then skips the test body.
        for (const auto& [picture, name] :
             std::initializer_list<std::pair<const Picture*, const char*>>{
                 {&logo, "OmbrelLogo.png"},
                 {&menu, "menu2.png"},
                 {&over, "gameOver.png"},
                 {&credits, "credits.png"},
                 {&hud, "HUD.png"},
                 {&level, "level1.png"},
                 {&sprites, "sprites.png"}}) {
            ASSERT_TRUE(picture->save(graphics / name)) << name;
        }
        // A line with 10, then ten rows from "AAA 1000" down to "JAA 100".
        std::ofstream scores(dir / "game" / "score.tbl");
        scores << "10\n";
        for (int i = 0; i < 10; ++i) {
            scores << static_cast<char>('A' + i) << "AA " << 1000 - 100 * i << "\n";
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    int drive(const std::string& script, const std::string& options = "") {
        return scripted_run::driveIn(dir, script, options);
    }
    // A file that cannot be opened reads as an empty string, so logLines() then returns no lines.
    std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        std::istringstream in(read(dir / "state.log"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    static int field(const std::string& line, const std::string& key) {
        // The space put before both line and key makes the key match as a whole word, even at the
        // start of the line. It also shifts the result by one, so the index found is where the key
        // starts in the unpadded line. In "pass=3 step=100" the key "step" is found at 7, and 7 +
        // 4 + 1 = 12 is where "100" begins.
        const auto at = (" " + line).find(" " + key + "=");
        return at == std::string::npos ? -99999 : std::atoi(line.c_str() + at + key.size() + 1);
    }

    // A screenshot as ARGB pixels; empty when it was not written.
    struct Shot {
        std::vector<std::uint32_t> pixels;
        std::uint32_t at(int x, int y) const {
            return pixels[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
        }
        // Length of the unbroken stretch of c going right from (x, y). The limit is tested first,
        // since at(640, y) would read the start of the next row.
        int run(int x, int y, std::uint32_t c) const {
            int n = 0;
            while (x + n < 640 && at(x + n, y) == c) {
                ++n;
            }
            return n;
        }
        // Whether some pixel of the rectangle is a bright yellow (text).
        bool yellowIn(int left, int top, int right, int bottom) const {
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const std::uint32_t p = at(x, y);
                    if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) < 60) {
                        return true;
                    }
                }
            }
            return false;
        }
    };
    // Read back by drawing the picture into a frame of our own renderer.
    Shot shot(const char* name) {
        Shot s;
        auto picture = reader->loadTexture((dir / "shots" / name).string(), 640, 480);
        if (picture == nullptr) {
            // The failure does not stop the test, so a frame of zeros is returned to give later
            // at() calls pixels to index.
            ADD_FAILURE() << "no screenshot " << name;
            s.pixels.assign(640 * 480, 0);
            return s;
        }
        // With no transform and a 640 x 480 picture drawn at 0, 0, each pixel keeps its place, so
        // Shot coordinates are screen coordinates.
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        reader->beginFrame();
        reader->drawQuad(*picture, Platform::Rect{0, 0, 640, 480}, 0, 0, identity);
        s.pixels = reader->readFrame();
        reader->endFrame();
        return s;
    }

    // Must stay declared before the reader: members are built in this order and destroyed in
    // reverse, and the renderer is created from the window.
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    std::unique_ptr<Platform::Renderer> reader = Platform::Renderer::create(window);
    fs::path dir;
};

} // namespace

TEST_F(DrawingScreensTest, SplashMenuPlayWithTheHudAndGameOver) {
    // "wait" counts the 50 ms slices of the splash, "pass" the turns of the main loop and "step"
    // the game steps. The cursor starts at (320, 240), so the move by (-220, 20) takes it to (100,
    // 260); the play picture is sampled 4 px inside it.
    ASSERT_EQ(drive("wait 0 screenshot splash.png\n"
                    "wait 59 screenshot splash-end.png\n"
                    "pass 1 screenshot menu.png\n"
                    "pass 2 mouse -220 20\n" // the cursor onto Start
                    "pass 3 button down 0\n"
                    "pass 4 button up 0\n"
                    "step 40 screenshot play.png\n"
                    "step 41 key down D\n"
                    "step 100 screenshot scrolled.png\n"
                    "pass 2000 screenshot over.png\n"),
              0)
        << read(dir / "stderr.txt");

    const Shot splash = shot("splash.png");
    EXPECT_EQ(splash.at(0, 0), kLogo);
    EXPECT_EQ(splash.at(639, 479), kLogo);
    EXPECT_EQ(shot("splash-end.png").at(320, 240), kLogo) << "still up after 2950 ms";

    const Shot menu = shot("menu.png");
    EXPECT_EQ(menu.at(10, 10), kMenu);
    EXPECT_EQ(menu.at(638, 478), kMenu);
    EXPECT_NE(menu.at(639, 100), kEdge) << "a 639 x 479 source";
    EXPECT_NE(menu.at(100, 479), kEdge);
    EXPECT_EQ(menu.at(320, 240), kCursor) << "the cursor at its start";

    const Shot play = shot("play.png");
    EXPECT_EQ(play.at(5, 5), kHudFrame);
    EXPECT_EQ(play.run(23, 30, kHealth), 162) << "full health";
    // The bar covers x 23 to 184, so this is the first pixel back on the frame.
    EXPECT_EQ(play.at(185, 30), kHudFrame);
    EXPECT_FALSE(play.yellowIn(560, 32, 640, 64)) << "no count for the fists";
    EXPECT_TRUE(play.yellowIn(400, 8, 640, 32)) << "the score, top right";
    EXPECT_FALSE(play.yellowIn(0, 60, 600, 480));
    EXPECT_EQ(play.at(104, 264), kCursor) << "the cursor where the mouse left it";
    EXPECT_EQ(play.at(316, 380), kPlayer) << "the player standing on the ground";
    EXPECT_EQ(play.at(100, 440), kGround);
    EXPECT_EQ(play.at(100, 50), kSky);
    EXPECT_EQ(play.at(100, 200), kBackground);
    EXPECT_EQ(play.at(390, 300), kPillar);
    EXPECT_EQ(play.at(208, 378), kItem);
    EXPECT_NE(play.at(250, 440), kBossFill) << "no boss, no bar";
    EXPECT_NE(play.at(240, 430), kHudFrame);

    // Running right: the camera follows, the HUD stays, and the foreground moves faster than
    // the main layer.
    const Shot scrolled = shot("scrolled.png");
    EXPECT_EQ(scrolled.at(5, 5), kHudFrame);
    std::vector<std::string> lines = logLines();
    int camX = 0, lastState = 0;
    bool sawPlay = false;
    for (const std::string& line : lines) {
        // A missing key gives -99999, so a line without camY or locked fails the checks below. If
        // several passes log step 100, the last one's camX is kept.
        const int state = field(line, "state");
        if (state == 1 && field(line, "step") == 100) {
            camX = field(line, "camX");
        }
        sawPlay = sawPlay || state == 1;
        lastState = state;
        EXPECT_EQ(field(line, "camY"), 0) << line;
        EXPECT_EQ(field(line, "locked"), 0) << line;
    }
    EXPECT_TRUE(sawPlay);
    EXPECT_GT(camX, 100) << "the camera followed the player";
    // The foreground shifts by 11/8 of the camera's distance: with camX 160 it moves 220 px, and
    // the pillar goes from 380 to 160.
    const int pillarX = 380 - (camX * 11 / 8);
    // The pillar is 32 px wide, so within these limits all of it is on screen; once it has
    // scrolled off there is nothing to sample.
    if (pillarX > 0 && pillarX < 600) {
        EXPECT_EQ(scrolled.at(pillarX + 16, 300), kPillar) << "foreground parallax";
    }
    EXPECT_EQ(scrolled.at(400, 440), kGround);

    // The hazard at the far end drains the health: game over.
    EXPECT_EQ(lastState, 2);
    const Shot over = shot("over.png");
    EXPECT_EQ(over.at(300, 10), kGameOver);
    EXPECT_NE(over.at(639, 200), kEdge);
    // The ten lines of the table in yellow, 35 px apart from y 50, with gaps between them.
    for (int i = 0; i < 10; ++i) {
        const int y = 50 + 35 * i;
        EXPECT_TRUE(over.yellowIn(20, y, 100, y + 25)) << "line " << i;
        EXPECT_FALSE(over.yellowIn(0, y + 25, 640, y + 35)) << "after line " << i;
        EXPECT_FALSE(over.yellowIn(0, y, 20, y + 25)) << "left of line " << i;
    }
}

TEST_F(DrawingScreensTest, CreditsStayUpTenSecondsAndACloseEndsThem) {
    // The slice count runs on from the splash, which used 0 to 59. The credits therefore take 60
    // to 259, which is 200 slices of 50 ms, or 10 s. The button stays down through them and is
    // released back in the menu.
    ASSERT_EQ(drive("pass 2 mouse -220 60\n" // the cursor onto Credits
                    "pass 3 button down 0\n"
                    "wait 60 screenshot credits-start.png\n"
                    "wait 259 screenshot credits-end.png\n"
                    "pass 5 button up 0\n"
                    "pass 8 screenshot menu-again.png\n"
                    "pass 10 quit\n"),
              0)
        << read(dir / "stderr.txt");
    EXPECT_EQ(shot("credits-start.png").at(320, 240), kCredits);
    EXPECT_EQ(shot("credits-end.png").at(320, 240), kCredits) << "up for 10 s";
    EXPECT_EQ(shot("menu-again.png").at(320, 100), kMenu);

    // A close during the credits ends them and the game, with nothing left running.
    ASSERT_EQ(drive("pass 2 mouse -220 60\n"
                    "pass 3 button down 0\n"
                    "wait 70 close\n"
                    "pass 500 quit\n"),
              0)
        << read(dir / "stderr.txt");
    const std::vector<std::string> lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(field(lines.back(), "pass"), 3) << "the pass that showed the credits was the last";
}

TEST_F(DrawingScreensTest, CloseOrEscapeDuringTheSplashEndsTheProgramCleanly) {
    for (const char* command : {"close", "key down Escape"}) {
        // Slice 5 is 250 ms into the splash. Were the command ignored, the main loop would run
        // until the quit at pass 100 and leave lines in the log.
        ASSERT_EQ(drive(std::string("wait 5 ") + command + "\npass 100 quit\n"), 0)
            << command << ": " << read(dir / "stderr.txt");
        EXPECT_TRUE(logLines().empty()) << command << ": no pass of the main loop ran";
    }
    // Without either the splash lasts exactly 60 slices of 50 ms.
    EXPECT_EQ(drive("wait 60 screenshot never.png\n", "--max-passes 20"), 1);
}
