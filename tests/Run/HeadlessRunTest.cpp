/*
 * Checks that a scripted run quits by itself once its step commands cannot come due, while steps
 * that do arrive keep it going. Script text becomes a RunScript, and a HeadlessRun plays it in a
 * plain pass loop. The pass on which the window reports the quit is the result.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Game/Game.h"
#include "Run/HeadlessRun.h"
#include "Run/RunScript.h"
#include "Platform/Window.h"

namespace {

RunScript parse(const std::string& text) {
    std::istringstream in(text);
    ScriptError error{};
    auto script = parseRunScript(in, error);
    EXPECT_TRUE(script.has_value()) << error.message;
    return script.value_or(RunScript{});
}

// Drives the observer as the loop would, with or without steps, until the run asks to quit.
int passesUntilQuit(HeadlessRun& run, Platform::Window& window, Game& game, bool stepping) {
    for (int pass = 0; pass < 30000; ++pass) {
        run.beforePass(pass, window);
        window.drain();
        if (window.quitRemoved()) {
            return pass;
        }
        // When stepping, passes 4, 9, 14 and so on carry a step, so the 2500th falls on pass
        // 12499.
        run.afterPass(pass, stepping && pass % 5 == 4, game);
    }
    return -1;
}

TEST(HeadlessRunTest, StepCommandsThatCannotComeDueEndTheRun) {
    Platform::Window window({true, Platform::DisplayMode::Windowed});
    Game game;
    // The limit of 1,000,000 passes lies beyond the loop's 30000, so it cannot be what ends either
    // run.
    HeadlessRun stalled(parse("pass 3 mouse 1 1\nstep 5 key down A\npass 20000 quit\n"), nullptr,
                        "", 1'000'000);
    const int ended = passesUntilQuit(stalled, window, game, false);
    EXPECT_EQ(ended, HeadlessRun::kStepStallPasses);
    EXPECT_TRUE(stalled.stepsStalled());
    EXPECT_FALSE(stalled.hitPassLimit());

    Platform::Window other({true, Platform::DisplayMode::Windowed});
    HeadlessRun playing(parse("step 2500 key down A\n"), nullptr, "", 1'000'000);
    EXPECT_GT(passesUntilQuit(playing, other, game, true), 12000) << "steps keep it going";
    EXPECT_FALSE(playing.stepsStalled());
    EXPECT_EQ(playing.steps(), 2500);
}

} // namespace
