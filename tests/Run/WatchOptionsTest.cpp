// The command line's options of recorded and watched runs.
#include <gtest/gtest.h>

#include <vector>

#include "Run/CommandLine.h"

TEST(CommandLine, RecordingReplayAndGhostOptions) {
    struct Case {
        std::vector<const char*> args;
        // Whether the action must be Run. When it is false, the three expectations below are not
        // compared.
        bool ok;
        bool record;
        bool ghost;
        // Expected replayFile, empty when no replay is asked for. Both spellings, "--replay b.run"
        // and "--replay=b.run", must give the bare name.
        const char* replay;
    };
    const Case cases[] = {
        {{}, true, true, false, ""},
        {{"--no-record"}, true, false, false, ""},
        {{"--ghost", "--windowed"}, true, true, true, ""},
        {{"--replay", "runs/a.run"}, true, true, false, "runs/a.run"},
        {{"--replay=b.run", "--scale", "2"}, true, true, false, "b.run"},
        {{"--replay"}, false, true, false, ""},
        {{"--replay="}, false, true, false, ""},
        {{"--no-record=1"}, false, true, false, ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"skarnveil"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        // The first case has no arguments, so args[0] would be out of range there.
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        // A mismatch here ends the whole test, so later cases are not run.
        ASSERT_EQ(parsed.action == CommandLine::Action::Run, c.ok) << shown;
        if (c.ok) {
            EXPECT_EQ(parsed.record, c.record) << shown;
            EXPECT_EQ(parsed.ghost, c.ghost) << shown;
            EXPECT_EQ(parsed.replayFile, c.replay) << shown;
        }
    }
}
