/*
 * Reads sprite definitions from fixture files and from text built in memory, and checks the
 * animations that land in each slot. Exact values are compared as records, while cases about
 * structure go through outline, which boils a result down to slot numbers and box counts.
 * Equivalent layouts must give equal results, and damaged text must keep what was complete before
 * the fault. The last test only requires that reading ends for every cut and every changed
 * character.
 */
#include "Content/SpriteFileReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string READERS_DIR = std::string(SKARNVEIL_TEST_DATA) + "/readers/";

SpriteSlotRecords readText(const std::string& text) {
    std::istringstream in(text);
    return readSpriteFile(in);
}

std::string fileText(const std::string& name) {
    std::ifstream in(READERS_DIR + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first occurrence only, so from must single out the intended place in the text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// "slot:[boxes of frame 0,boxes of frame 1][...]" for every slot that holds animations, so a
// case states the whole shape of the result in one line.
std::string outline(const SpriteSlotRecords& slots) {
    std::string out;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        // Empty slots are passed over, so a result without animations gives "", which the cases
        // for missing or unreadable input expect.
        if (slots[slot].empty()) {
            continue;
        }
        out += (out.empty() ? "" : " ") + std::to_string(slot) + ":";
        for (const SpriteAnimationRecord& animation : slots[slot]) {
            out += "[";
            for (std::size_t f = 0; f < animation.size(); ++f) {
                // The comma goes before every frame but the first. A frame without boxes prints 0
                // and an animation without frames prints "[]", so "5:[][1]" is an empty animation
                // followed by one frame with one box.
                out += (f ? "," : "") + std::to_string(animation[f].boxes.size());
            }
            out += "]";
        }
    }
    return out;
}

// One animation, one frame with one box.
const std::string ONE_FRAME = "0 0 8 8 50\nB\n1 1 2 2 3\nE\n;\n";

} // namespace

TEST(SpriteFileReader, OneAnimationOfTwoFramesWithTwoAndNoBoxes) {
    const SpriteSlotRecords slots = readSpriteFile(READERS_DIR + "two_frames.sprites");

    ASSERT_EQ(slots[0].size(), 1u);
    const SpriteAnimationRecord expected{
        {0, 0, 32, 48, 100.0f, {{2, 4, 20, 40, 3}, {4, 40, 12, 8, 21}}},
        {32, 0, 32, 48, 150.5f, {}},
    };
    EXPECT_EQ(slots[0][0], expected);
    EXPECT_EQ(outline(slots), "0:[2,0]");
    // A second read of the same file must give an equal result, so nothing may carry over from the
    // first.
    EXPECT_EQ(readSpriteFile(READERS_DIR + "two_frames.sprites"), slots);
}

TEST(SpriteFileReader, MissingFileLeavesAllSlotsEmpty) {
    EXPECT_EQ(outline(readSpriteFile(READERS_DIR + "no_such.sprites")), "");
}

TEST(SpriteFileReader, LayoutsThatMeanTheSame) {
    const std::string twoFrames = fileText("two_frames.sprites");
    ASSERT_FALSE(twoFrames.empty());
    struct Case {
        const char* name;
        std::string text;
        std::string same;
    };
    // Slots 99 and -1 are not stored, yet their definitions must be consumed through the closing
    // "_", or the next slot line would be misread. In the last case substr(2) drops the fixture's
    // leading "0\n", so its animation is read under slot 2 instead.
    const Case cases[] = {
        {"a circle record changes nothing",
         "4\n0 0 8 8 50\nB\n1 1 2 2 3\nC\n4 4 2 5\nB\n3 3 1 1 9\nE\n;\n_\n",
         "4\n0 0 8 8 50\nB\n1 1 2 2 3\nB\n3 3 1 1 9\nE\n;\n_\n"},
        {"no final line break", twoFrames.substr(0, twoFrames.size() - 1), twoFrames},
        {"extra blank lines at the end", twoFrames + "\n\n", twoFrames},
        {"slot 99 is read past", "99\n" + ONE_FRAME + ONE_FRAME + "_\n" + twoFrames, twoFrames},
        {"slot -1 is read past", "-1\n" + ONE_FRAME + "_\n" + twoFrames, twoFrames},
        {"a slot named twice collects both", "2\n" + ONE_FRAME + "_\n2\n" + twoFrames.substr(2),
         "2\n" + ONE_FRAME + twoFrames.substr(2)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readText(c.text), readText(c.same)) << c.name;
        // Two empty results would also compare equal, so this makes sure that something was read.
        EXPECT_NE(outline(readText(c.text)), "") << c.name;
    }
}

TEST(SpriteFileReader, ShapesOfDefinitions) {
    const std::string twoFrames = fileText("two_frames.sprites");
    struct Case {
        const char* name;
        std::string text;
        std::string outline;
    };
    // What survives depends on what was whole. Cutting at "4 40 12" leaves the second box without
    // its last two numbers, so the frame keeps one box. A frame cut after its delay is kept with
    // none, but one cut at "0 0 32" leaves no animation at all. With x 2147483647 and width 1 the
    // right edge passes the int maximum, so slot 0 stays empty and slot 2 is not reached.
    const Case cases[] = {
        {"two animations and two slots",
         "3\n" + ONE_FRAME + "0 0 8 8 50\nE\n0 0 8 8 50\nE\n;\n_\n15\n" + ONE_FRAME + "_\n",
         "3:[1][0,0] 15:[1]"},
        {"an animation of no frames is kept", "5\n;\n" + ONE_FRAME + "_\n", "5:[][1]"},
        {"a definition of no animations", "6\n_\n" + twoFrames, "0:[2,0]"},
        {"slot 99 skipped, slot 3 read", "99\n" + ONE_FRAME + "_\n3\n" + ONE_FRAME + "_\n",
         "3:[1]"},
        // Faults: reading stops, keeping what was read whole before them.
        {"garbage slot number", "x\n" + ONE_FRAME + "_\n", ""},
        {"cut inside the second box", twoFrames.substr(0, twoFrames.find("4 40 12") + 7), "0:[1]"},
        {"cut after the first frame's delay", "0\n0 0 32 48 100", "0:[0]"},
        {"cut inside the first frame", "0\n0 0 32", ""},
        {"garbage in a box", "0\n0 0 32 48 100\nB\n2 4 zz 40 3\nE\n;\n_\n1\n" + ONE_FRAME + "_\n",
         "0:[0]"},
        {"garbage frame", replaced(twoFrames, "32 0 32 48 150.5", "abc"), "0:[2]"},
        {"no end lines after the last frame", twoFrames.substr(0, twoFrames.find(";")), "0:[2,0]"},
        {"frame edge beyond the integer range",
         "1\n" + ONE_FRAME + "_\n0\n2147483647 0 1 1 10\nE\n;\n_\n2\n" + ONE_FRAME + "_\n",
         "1:[1]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outline(readText(c.text)), c.outline) << c.name;
    }
}

TEST(SpriteFileReader, AnyCutOrCorruptedCharacterStillEnds) {
    // The second definition lets the cuts and changes also fall on the border between two slots,
    // not just inside one.
    const std::string text = fileText("two_frames.sprites") + "7\n" + ONE_FRAME + "_\n";
    for (std::size_t length = 0; length <= text.size(); ++length) {
        readText(text.substr(0, length)); // must end; the sanitizers watch the reads
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The ";" that ends an animation is among these characters, so animations get closed in
        // the middle of a frame or box.
        for (const char garbage : {'#', '_', ';', 'B', 'C', '\n', '-'}) {
            std::string corrupted = text;
            corrupted[at] = garbage;
            readText(corrupted);
        }
    }
}
