// The headless driver's script format, and its input events fed as the driver feeds them: into
// the window (injected, then drained), read by the game's mouse cursor.
#include "FuzzInput.h"
#include "Game/MouseCursor.h"
#include "Run/RunScript.h"
#include "Platform/Window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in = fuzzStream(data, size);
    ScriptError error{};
    const std::optional<RunScript> script = parseRunScript(in, error);
    if (script) {
        for (const ScriptCommand& c : script->commands) {
            FUZZ_CHECK(c.at >= 0);
            // Wait slices count neither passes nor steps.
            if (c.stamp != ScriptCommand::Stamp::Wait) {
                FUZZ_CHECK(c.at <= (c.stamp == ScriptCommand::Stamp::Pass ? script->lastPass
                                                                          : script->lastStep));
            }
        }
    } else {
        FUZZ_CHECK(error.line >= 1);
        return 0;
    }

    // One headless window for the whole run, as the driver has one.
    static Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    static MouseCursor cursor(window, nullptr);
    static const bool acquired = (cursor.acquire(), true);
    (void)acquired;
    for (const ScriptCommand& c : script->commands) {
        if (c.kind != ScriptCommand::Kind::Input) {
            continue;
        }
        window.inject(c.event);
        window.drain();
        cursor.update();
        (void)cursor.wheelSteps();
        (void)cursor.worldTarget();
    }
    return 0;
}
