// "times.tbl": read as the game reads it at start-up, a best beaten, then the table written back
// must read back equal; a table not read whole must be kept aside whole.
#include "FuzzInput.h"
#include "FuzzScratch.h"
#include "Game/TimesTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

const std::string& tablePath() {
    static const std::string path = fuzzScratchFile("times", "times.tbl");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool whole = false;
    const std::array<int, 4> best = parseTimesTable(text, &whole);
    for (int steps : best) {
        FUZZ_CHECK(steps >= 0);
    }
    const std::string aside = tablePath() + ".bad";
    std::remove(aside.c_str());
    std::ofstream(tablePath(), std::ios::binary | std::ios::trunc) << text;
    TimesTable table(tablePath());
    // The time comes from the input too, so that it beats some bests and not others.
    std::uint32_t bits = 1;
    for (std::size_t i = 0; i < size && i < 3; ++i) {
        bits = bits << 8 | data[i];
    }
    const int level = static_cast<int>(bits % 4);
    const int before = table.best(level);
    FUZZ_CHECK(before == best[static_cast<std::size_t>(level)]);
    FUZZ_CHECK(table.record(level, static_cast<int>(bits)) == before);
    const int after = before == 0 ? static_cast<int>(bits) : std::min(before, static_cast<int>(bits));
    FUZZ_CHECK(table.best(level) == after);
    std::ifstream kept(aside, std::ios::binary);
    const bool saved = after != before;
    FUZZ_CHECK(kept.is_open() == (!whole && saved));
    if (kept.is_open()) {
        const std::string keptText((std::istreambuf_iterator<char>(kept)),
                                   std::istreambuf_iterator<char>());
        FUZZ_CHECK(keptText == text);
    }
    if (saved) {
        const TimesTable restarted(tablePath());
        for (int i = 0; i <= TimesTable::kLevels; ++i) {
            FUZZ_CHECK(restarted.best(i) == table.best(i));
        }
    }
    return 0;
}
