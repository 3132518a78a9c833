/*
 * Runs the headless driver on short scripts and judges it from outside, by its exit status, state
 * log, screenshots and error text. Each test gets a scratch folder that the fixture empties
 * beforehand and deletes afterwards, and reads the driver's output back from there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "support/ScriptedRun.h"

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG's header, or (0, 0) when the file is not a PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    // A file shorter than 24 bytes sets the stream's fail state, so the check below rejects it
    // before the size fields are used.
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(signature, signature + 8, h)) {
        return {0, 0};
    }
    // PNG stores numbers high byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. Widening before
    // the shift keeps a high byte of 0x80 or more out of the sign bit of an int.
    auto be32 = [&](int at) {
        return (std::uint32_t(h[at]) << 24) | (std::uint32_t(h[at + 1]) << 16) |
               (std::uint32_t(h[at + 2]) << 8) | std::uint32_t(h[at + 3]);
    };
    return {be32(16), be32(20)};
}

class HeadlessDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name and process id keep tests running side by side out of each other's folders.
        dir = fs::temp_directory_path() /
              ("skarnveil-e2e-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "game");
    }
    void TearDown() override { fs::remove_all(dir); }

    int drive(const std::string& script, const std::string& options = "") {
        return scripted_run::driveIn(dir, script, options);
    }
    std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

} // namespace

TEST_F(HeadlessDriverTest, SixHundredMenuPassesThenEscapeQuitsWithScreenshots) {
    ASSERT_EQ(drive("pass 0 screenshot first.png\n"
                    "pass 599 screenshot menu.png\n"
                    "pass 600 key down Escape\n"),
              0)
        << read(dir / "stderr.txt");
    for (const char* shot : {"first.png", "menu.png"}) {
        const auto [w, h] = pngSize(dir / "shots" / shot);
        EXPECT_EQ(w, 640u) << shot;
        EXPECT_EQ(h, 480u) << shot;
    }
    // Escape is read on pass 600, the quit leaves the queue on pass 601.
    const std::string log = read(dir / "state.log");
    EXPECT_NE(log.find("pass=0 step=0 stepped=0 state=0 level=1"), std::string::npos);
    // The trailing space ends the number, so pass=6010 would not match.
    EXPECT_NE(log.find("pass=601 "), std::string::npos);
    EXPECT_EQ(log.find("pass=602 "), std::string::npos);
}

// The runs share one folder, so each one's output is read before the next starts.
TEST_F(HeadlessDriverTest, EndsByItselfAfterTheScriptAndRejectsBadScripts) {
    EXPECT_EQ(drive("pass 3 mouse 1 1\n"), 0) << read(dir / "stderr.txt");
    EXPECT_EQ(read(dir / "state.log").find("pass=5 "), std::string::npos);

    EXPECT_EQ(drive("pass 3 key down NoSuchKey\n"), 2);
    EXPECT_NE(read(dir / "stderr.txt").find("unknown key"), std::string::npos);

    // Passes go on in the menu but steps do not, so the limit of 50 passes ends this run, with
    // status 1 where the unknown key gave 2.
    EXPECT_EQ(drive("step 5 screenshot never.png\n", "--max-passes 50"), 1)
        << "steps never come in the menu";
}
