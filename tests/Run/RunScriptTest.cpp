/*
 * Checks the text form of a run script in both directions. Parsing must turn each line into a
 * command with its stamp, or else stop with a line number and a message. Events written out by
 * scriptWords must parse back unchanged, while clock and calendar lines land in fields of their
 * own instead of among the commands.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Run/RunScript.h"
#include "Platform/KeyCodes.h"

using Kind = Platform::InjectedEvent::Kind;

TEST(RunScript, ParsesEveryCommand) {
    std::istringstream in("# a run\n"
                          "pass 10 key down A\n"
                          "\n"
                          "step 3 key up space   # trailing comment\n"
                          "pass 20 mouse 5 -3\n"
                          "pass 20 button down 0\n"
                          "pass 21 wheel -2\n"
                          "step 7 screenshot shot.png\n"
                          "pass 40 focus lost\n"
                          "pass 50 close\n"
                          "pass 600 quit\n");
    ScriptError error{};
    auto script = parseRunScript(in, error);
    ASSERT_TRUE(script) << error.line << ": " << error.message;
    const auto& c = script->commands;
    // Eleven lines give nine commands, as the comment line and the blank one add none. The checks
    // below index into this list, so a wrong count has to stop the test here.
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].at, 10);
    EXPECT_EQ(c[0].event.kind, Kind::KeyDown);
    EXPECT_EQ(c[0].event.a, Platform::Key::A);
    EXPECT_EQ(c[1].stamp, ScriptCommand::Stamp::Step);
    EXPECT_EQ(c[1].event.kind, Kind::KeyUp);
    EXPECT_EQ(c[1].event.a, Platform::Key::Space);
    EXPECT_EQ(c[2].event.kind, Kind::MouseMove);
    EXPECT_EQ(c[2].event.b, -3);
    EXPECT_EQ(c[3].event.kind, Kind::ButtonDown);
    EXPECT_EQ(c[4].event.a, -2);
    EXPECT_EQ(c[5].kind, ScriptCommand::Kind::Screenshot);
    EXPECT_EQ(c[5].file, "shot.png");
    EXPECT_EQ(c[6].event.kind, Kind::FocusLost);
    EXPECT_EQ(c[7].event.kind, Kind::Close);
    EXPECT_EQ(c[8].kind, ScriptCommand::Kind::Quit);
    // The last pass and the last step are tracked apart: 600 comes from the quit, 7 from the
    // screenshot.
    EXPECT_EQ(script->lastPass, 600);
    EXPECT_EQ(script->lastStep, 7);
}

TEST(RunScript, ReportsTheFirstBadLine) {
    // Each text breaks one rule, such as an unknown key name, a missing or surplus word, a
    // negative number or a stamp the command does not accept. Lines count from 1, and the case
    // with a good first line shows that the number is that of the bad line.
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"pass 1 key down Nope\n", 1}, {"pass x key down A\n", 1}, {"pass 1 quit\nfoo 2 quit\n", 2},
        {"pass 1 button down 7\n", 1}, {"pass -1 quit\n", 1},      {"pass 1 mouse 3\n", 1},
        {"pass 1 quit now\n", 1},      {"step 2 jump\n", 1},       {"pass 1 clock -5\n", 1},
        {"step 1 clock 5\n", 1},       {"pass 3 calendar 7\n", 1}, {"pass 1 display on\n", 1},
        {"pass 1 key down 0xZZ\n", 1},  {"pass 1 pad wheel 1\n", 1}, {"pass 1 pad pad key up A\n", 1},
        {"pass 2 version 0.1\n", 1},    {"pass 0 pack\n", 1},        {"pass 5 trail 1 1 -3 0 0\n", 1},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        ScriptError error{};
        EXPECT_FALSE(parseRunScript(in, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_FALSE(error.message.empty());
    }
}

// What a recording writes must read back as the same events, and its sleeps and calendar are kept
// apart from the commands, in their order.
TEST(RunScript, ReadsBackWhatARecordingWrites) {
    // The values after the kind are a, b and fromGamepad, so the last two rows spell out their
    // zeros to reach the flag.
    const Platform::InjectedEvent events[] = {
        {Kind::KeyDown, Platform::Key::D},
        {Kind::KeyUp, Platform::Key::Space},
        {Kind::KeyDown, 0x56}, // a key without a name
        {Kind::MouseMove, -7, 3},
        {Kind::ButtonDown, 0},
        {Kind::ButtonUp, 3},
        {Kind::Wheel, -2},
        {Kind::FocusLost},
        {Kind::FocusGained},
        {Kind::Close},
        {Kind::DisplayToggle},
        {Kind::KeyDown, Platform::Key::A, 0, true}, // held by a controller
        {Kind::ButtonUp, 0, 0, true},
    };
    // 9,000,000,000 does not fit in 32 bits, so this also checks that sleep ticks are held in a
    // wider type.
    std::string text = "pass 0 calendar 1766073600\nwait 0 clock 9000000000\n";
    for (const auto& e : events) {
        text += "pass 4 " + scriptWords(e) + "\n";
    }
    text += "pass 4 clock 4100000\n";
    std::istringstream in(text);
    ScriptError error{};
    auto script = parseRunScript(in, error);
    ASSERT_TRUE(script) << error.line << ": " << error.message;
    // The text has 16 lines, but the calendar and the two clock lines must not count as commands,
    // which leaves the 13 events. Equal sizes also keep the loop below within both lists.
    ASSERT_EQ(script->commands.size(), std::size(events));
    for (std::size_t i = 0; i < std::size(events); ++i) {
        EXPECT_EQ(script->commands[i].event.kind, events[i].kind) << i;
        EXPECT_EQ(script->commands[i].event.a, events[i].a) << i;
        EXPECT_EQ(script->commands[i].event.b, events[i].b) << i;
        EXPECT_EQ(script->commands[i].event.fromGamepad, events[i].fromGamepad) << i;
    }
    // Sleeps keep the order of the text: the one stamped wait comes first, then the one of pass 4,
    // although all the events stand between them.
    ASSERT_EQ(script->sleeps.size(), 2u);
    EXPECT_EQ(script->sleeps[0].stamp, ScriptCommand::Stamp::Wait);
    EXPECT_EQ(script->sleeps[0].ticks, 9'000'000'000);
    EXPECT_EQ(script->sleeps[1].at, 4);
    EXPECT_EQ(script->calendar, 1'766'073'600);
    EXPECT_EQ(script->lastPass, 4);
}
