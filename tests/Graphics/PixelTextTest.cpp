/*
 * Loads one bitmap font face repeatedly, from a picture and a text metrics file, to pin how it
 * measures strings and that a failed load clears the state an earlier good one left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Graphics/PixelText.h"
#include "Platform/Renderer.h"
#include "Platform/Window.h"

namespace {

namespace fs = std::filesystem;

// The face of the content pack reads and measures; a metrics file that is not one leaves the face
// unused (the text then falls back to the font file) and never crashes.
TEST(PixelTextTest, ThePacksFaceReadsAndBadMetricsLeaveItUnused) {
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    auto device = Platform::Renderer::create(window);
    ASSERT_NE(device, nullptr);
    const std::string picture = SKARNVEIL_GAME_FOLDER "/Graphics/font.png";
    _GRAPHICS::PixelText face;
    ASSERT_TRUE(face.load(*device, picture, SKARNVEIL_GAME_FOLDER "/Graphics/font.txt"));
    EXPECT_EQ(face.width("", 2), 0);
    EXPECT_EQ(face.width("score", 1), face.width("SCORE", 1)) << "lower case as capitals";
    // Advances are summed, the last one-pixel gap is dropped and the result is scaled: A's gap of
    // 1 and the space's 4 lie between the letters.
    EXPECT_EQ(face.width("A B", 2), 2 * (face.width("A", 1) + 1 + 4 + face.width("B", 1)));
    EXPECT_EQ(face.width("\xC2\xB7", 1), 3) << "the middle dot is one character";
    EXPECT_EQ(face.height(3), 21);

    const fs::path dir =
        fs::temp_directory_path() / ("skarnveil-pixeltext-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* text : {"", "eight eight\n", "8\n", "-8 8\n", "9999 8\n", "8 0\n"}) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before load() reads it.
        std::ofstream(dir / "font.txt") << text;
        EXPECT_FALSE(face.load(*device, picture, (dir / "font.txt").string())) << text;
        EXPECT_FALSE(face.ok());
    }
    // A valid 8 by 8 header is enough, as bad records are skipped singly. A's advance of 6
    // measures 5 without its trailing gap.
    std::ofstream(dir / "font.txt") << "8 8\n65 6\n66 99\n-1 3\n300 3\nnot a record\n";
    ASSERT_TRUE(face.load(*device, picture, (dir / "font.txt").string()));
    EXPECT_EQ(face.width("A", 1), 5) << "the good record is taken";
    EXPECT_EQ(face.width("B", 1), 3) << "an advance wider than the cell is not";
    EXPECT_FALSE(face.load(*device, (dir / "none.png").string(), (dir / "font.txt").string()));
    fs::remove_all(dir);
}

} // namespace
