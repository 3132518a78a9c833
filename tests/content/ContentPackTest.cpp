// The content pack as the tool builds it: complete by the check, the same bytes on every build,
// and a check that names the one broken demand of a damaged copy.
#include "PackBuilder.h"
#include "PackChecker.h"

#include <gtest/gtest.h>

#include "support/BuiltPack.h"

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {


// Tests the building and checking of the graphics pack. The built pack must pass checkGraphics,
// and a second build must match it byte for byte. BrokenPack then runs once for each entry of
// brokenCases(): it copies the pack, passes one file's text through the entry's damage function or
// deletes the file, and looks for the expected message in the check's output. Files are read and
// written whole, as binary strings.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& p, const std::string& text) {
    // Binary mode keeps the line ends as they are, and trunc leaves no tail of the old file when
    // the damaged text is shorter.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) {
        all += l + "\n";
    }
    return all;
}

constexpr char kContentPackPrefix[] = "skarnveil-pack-";
using ContentPack = testsupport::BuiltPackTest<kContentPackPrefix>;

TEST_F(ContentPack, BuiltPackPassesTheCheck) {
    EXPECT_EQ(joined(content::checkGraphics(good())), "");
    for (const char* name :
         {"Graphics/level1.png", "Graphics/level2.png", "Graphics/level3.png",
          "Graphics/sprites.png", "Graphics/HUD.png", "Graphics/menu2.png", "Graphics/gameOver.png",
          "Graphics/OmbrelLogo.png", "Graphics/credits.png", "Graphics/level1.sprites",
          "Graphics/HUD.tiles", "skarnveil.png"}) {
        EXPECT_TRUE(fs::is_regular_file(good() / name)) << name;
    }
    for (int level = 1; level <= 3; ++level) {
        for (const char* ext : {".tiles", ".items", ".level"}) {
            const std::string name = "Graphics/level" + std::to_string(level) + ext;
            EXPECT_TRUE(fs::is_regular_file(good() / name)) << name;
        }
    }
}

TEST_F(ContentPack, TwoBuildsGiveTheSameBytes) {
    const fs::path again = tempPath("again");
    // Files left by an earlier run could stand in for ones this build failed to write.
    fs::remove_all(again);
    content::buildGraphics(content::defaultContentDir(), again);
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(good())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path rel = fs::relative(entry.path(), good());
        ASSERT_TRUE(fs::is_regular_file(again / rel)) << rel;
        // Compared inside EXPECT_TRUE so that a mismatch prints the path and not the contents of
        // two binary files.
        EXPECT_TRUE(readText(entry.path()) == readText(again / rel)) << rel << " differs";
        ++files;
    }
    // 21 is the number of files the test above asks for: 12 by name and three for each of three
    // levels. It also keeps an empty pack from passing.
    EXPECT_GE(files, 21u);
    fs::remove_all(again);
}

// An empty damage function means the file is deleted. The name also serves as the copy's name and
// as the test's name, so it must be unique and made of letters, digits or underscores.
struct BrokenCase {
    const char* name;
    const char* file; // under the pack
    std::function<std::string(std::string)> damage;
    const char* expected; // a part of the message that must name the fault
};

// Replaces the first match of a pattern.
std::function<std::string(std::string)> replaceFirst(const std::string& pattern,
                                                     const std::string& by) {
    // Captured by value, because the returned function outlives the arguments. The replacement may
    // use $1 and $2 for groups of the pattern.
    return [pattern, by](std::string text) {
        return std::regex_replace(text, std::regex(pattern), by,
                                  std::regex_constants::format_first_only);
    };
}

// The collision section of a level file, as text between the layers and the items.
std::function<std::string(std::string)>
editBoxes(const std::function<std::string(std::string)>& edit) {
    return [edit](std::string text) {
        // The section runs from the first B line to the next _ line. The edit sees only that part,
        // so its pattern cannot hit a layer or an item. With no B line, substr throws and the test
        // fails.
        const auto start = text.find("B\n");
        const auto end = text.find("_\n", start);
        return text.substr(0, start) + edit(text.substr(start, end - start)) + text.substr(end);
    };
}

std::string dropLastBox(std::string boxes) {
    // A box is a B line followed by its numbers, so cutting at the last B removes one whole
    // record.
    const auto last = boxes.rfind("B\n");
    return boxes.substr(0, last);
}

// Moves the box before the closing one (far right) to the front of the list.
std::string moveRightmostBoxFirst(std::string boxes) {
    const auto closing = boxes.rfind("B\n");
    // Searching from closing - 1 keeps rfind from finding the closing box again. Boxes P, Q, Z
    // become Q, P, Z: the closing box stays last, so its own rule still holds.
    const auto before = boxes.rfind("B\n", closing - 1);
    return boxes.substr(before, closing - before) + boxes.substr(0, before) + boxes.substr(closing);
}

// Built on the first call, so the range of parameters and the tests use the same list whichever
// asks first. Damage is textual: the floor case puts a 0 before " 16 1", which turns a width of
// 320 into 3200.
const std::vector<BrokenCase>& brokenCases() {
    static const std::vector<BrokenCase> cases = {
        {"MissingSpriteSheet", "Graphics/sprites.png", nullptr, "sprites.png: file: missing"},
        {"MenuTooSmall", "Graphics/menu2.png", [](std::string) { return std::string("not a png"); },
         "menu2.png: file: not a readable"},
        {"PlayerFillNotAtZero", "Graphics/HUD.tiles",
         [](std::string t) {
             std::istringstream in(t);
             std::string line, out;
             for (int i = 0; std::getline(in, line); ++i) {
                 // Index 4 is the fifth line, which the check reports as record 4. Its first
                 // number, x, becomes 10.
                 out += (i == 4 ? std::string("10 0 162 10") : line) + "\n";
             }
             return out;
         },
         "HUD.tiles: record 4: a health fill must start at x 0"},
        {"ItemCodeEatenBySeparator", "Graphics/level1.items", replaceFirst("\n\n10\n", "\n10\n"),
         "ate a digit"},
        {"BoxesOutOfOrder", "Graphics/level1.level", editBoxes(moveRightmostBoxFirst),
         "boxes are not in ascending x"},
        {"FloorWiderThanWindow", "Graphics/level2.level",
         editBoxes(replaceFirst(" 16 1\n", "0 16 1\n")), "wider than 640"},
        {"NoClosingBox", "Graphics/level1.level", editBoxes(dropLastBox),
         "end with a harmless box far to the right"},
        {"TimedSpawnWithoutDelay", "Graphics/level2.level",
         replaceFirst("(spawn -?\\d+ -?\\d+ 0 \\d) \\d+ ", "$1 0 "),
         "a timed point needs a delay above 0"},
        {"BossPointLast", "Graphics/level1.level",
         [](std::string t) {
             // Cuts out the last spawn line with its line end, which leaves the boss point as the
             // last one.
             const auto last = t.rfind("spawn ");
             const auto end = t.find('\n', last);
             return t.substr(0, last) + t.substr(end + 1);
         },
         "the boss point is the last point"},
        {"BossOutsideTheArena", "Graphics/level1.level",
         replaceFirst("spawn (\\d+) (\\d+) 1 5 ", "spawn 9700 $2 1 5 "),
         "is outside the spawn window when the camera locks"},
        {"NoTrigger", "Graphics/level3.level",
         [](std::string t) { return std::regex_replace(t, std::regex(" 39\n"), " 0\n"); },
         "no boss trigger"},
        {"PlayerWithoutFeet", "Graphics/level1.sprites", replaceFirst("B\n12 52 16 8 9\n", ""),
         "needs a feet box"},
        {"DyingReusesStanding", "Graphics/level1.sprites",
         [](std::string t) {
             // Slot 1 (cyborg): the dying animation's first frame shows its standing frame.
             const auto slot = t.find("_\n1\n") + 4;
             // Takes the first two numbers of the slot's first record, up to its second space.
             const auto standing = t.substr(slot, t.find(' ', t.find(' ', slot) + 1) - slot);
             // The last ";" line before the slot's end closes the dying animation. Stepping back
             // by one lets the next search find the ";" before it, and the dying animation starts
             // just after that.
             const auto dying = t.rfind(";\n", t.find("_\n", slot)) - 1;
             const auto dyingStart = t.rfind(";\n", dying) + 2;
             const auto firstSpace = t.find(' ', t.find(' ', dyingStart) + 1);
             // firstSpace is the second space of the dying record, so only its first two numbers
             // are swapped: "12 34 ..." over "56 78 ..." gives "12 34" and the rest as it was.
             return t.substr(0, dyingStart) + standing + t.substr(firstSpace);
         },
         "slot 1 (cyborg) dying animation: reuses a frame"},
    };
    return cases;
}

// The parameter is an index into brokenCases().
class BrokenPack : public ContentPack, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BrokenPack, CheckNamesTheBrokenDemand) {
    const BrokenCase& c = brokenCases()[GetParam()];
    const fs::path dir = copy(c.name);
    const fs::path file = dir / c.file;
    if (c.damage) {
        const std::string before = readText(file);
        const std::string after = c.damage(before);
        // A pattern that no longer matches the pack's format would leave the copy intact; this
        // reports it as a stale case instead of a missed fault.
        ASSERT_NE(before, after) << "the damage changed nothing";
        writeText(file, after);
    } else {
        fs::remove(file);
    }
    const std::string problems = joined(content::checkGraphics(dir));
    // Only a part of the output has to match, since one damage may break several demands at once.
    EXPECT_NE(problems.find(c.expected), std::string::npos)
        << "expected \"" << c.expected << "\" in:\n"
        << problems;
}

// Range leaves out its end, so the last index is size() - 1.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenPack, ::testing::Range<std::size_t>(0, brokenCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(brokenCases()[info.param].name);
                         });

} // namespace
