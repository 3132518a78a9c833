// The headless driver's script format.
#include "FuzzInput.h"
#include "Game/RunScript.h"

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
    }
    return 0;
}
