#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Content/ItemTypesFileReader.h"
#include "Content/SpriteFileReader.h"
#include "Content/TilesFileReader.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// What the game says on standard error when it reads a content file of this text (or a missing
// one); every case uses a file name of its own, since each problem is told once per run.
TEST(ContentReport, MissingEmptyAndDamagedFilesAreNamedCleanOnesAreNot) {
    struct Case {
        const char* reader;
        const char* text; // null: no file
        const char* said; // empty: nothing
    };
    const Case cases[] = {
        {"tiles", nullptr, "cannot be read"},
        {"tiles", "", "is empty"},
        {"tiles", "0 0 32 32\n32 0 x 32\n", "is damaged: it cannot be read past 1 tile records"},
        {"tiles", "0 0 32 32\n32 0 32 32\n\n", ""},
        {"items", nullptr, "cannot be read"},
        {"items", "", "is empty"},
        {"items", "100 200 16 16\n\n10\n?\n", "is damaged: it cannot be read past 1 item types"},
        {"items", "100 200 16 16\n\n10\n_\nnotes after the end\n", ""},
        {"sprites", "", "is empty"},
        {"sprites", "0\n0 0 32 48 100\nE\n;\n_\n\x01\x02garbage",
         "is damaged: it cannot be read past 1 animations"},
        {"sprites", "0\n0 0 32 48 100\nE\n;\n_\n", ""},
    };
    const testsupport::TempFolder folder;
    const fs::path& dir = folder.path();
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = (dir / (std::to_string(n++) + "." + c.reader)).string();
        fs::remove(file);
        if (c.text != nullptr) {
            std::ofstream(file, std::ios::binary) << c.text;
        }
        ::testing::internal::CaptureStderr();
        if (std::string(c.reader) == "tiles") {
            readTilesFile(file);
        } else if (std::string(c.reader) == "items") {
            readItemTypes(file);
        } else {
            readSpriteFile(file);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (*c.said == '\0') {
            EXPECT_EQ(said, "") << file;
        } else {
            EXPECT_NE(said.find(file + " " + c.said), std::string::npos) << file << ": " << said;
        }
    }
    fs::remove_all(dir);
}

} // namespace
