#pragma once

#include <string>

// Scripts of play for the headless driver, shared by the long-run tests.
//
// From the menu: with `credits`, the cursor clicks Credits first (the credits show for ten
// seconds). Then the cursor goes onto Start and clicks it, G makes the player invulnerable so
// that the run lasts, then until `passes` the player runs right and left, jumps, holds the fire
// button in bursts, changes weapons, and presses the level key every `levelEverySteps`
// simulation steps (0: never). The run then quits.
inline std::string playScript(int passes, int levelEverySteps, bool credits = false) {
    std::string s;
    auto line = [&s](const std::string& text) { s += text + "\n"; };
    if (credits) {
        line("pass 10 mouse -200 60");
        line("pass 11 button down 0");
        line("pass 13 button up 0");
        line("pass 20 mouse 0 -40");
    } else {
        line("pass 20 mouse -200 20");
    }
    line("pass 21 button down 0");
    line("pass 23 button up 0");
    line("step 2 key down G");
    line("step 3 key up G");
    for (int p = 100; p < passes; p += 100) {
        const std::string at = "pass " + std::to_string(p) + " ";
        const int phase = (p / 100) % 20;
        if (phase == 0) {
            line(at + "key up A");
            line(at + "key down D");
        } else if (phase == 10) {
            line(at + "key up D");
            line(at + "key down A");
        }
        line(at + (phase % 2 == 0 ? "key down W" : "key up W"));
        line(at + (phase % 3 == 0 ? "button down 0" : "button up 0"));
        if (phase % 7 == 0) {
            line(at + "wheel 1");
        }
        if (phase % 5 == 0) {
            line(at + "mouse " + std::to_string(phase % 2 == 0 ? 40 : -40) + " " +
                 std::to_string(phase % 4 == 0 ? -15 : 15));
        }
    }
    // Steps are counted from the start of play; one step with the key held loads one level.
    const int steps = passes * 4 / 17;
    for (int step = levelEverySteps; levelEverySteps > 0 && step < steps; step += levelEverySteps) {
        line("step " + std::to_string(step) + " key down K");
        line("step " + std::to_string(step + 1) + " key up K");
    }
    line("pass " + std::to_string(passes) + " quit");
    return s;
}
