// "score.tbl": read as the game reads it at start-up, a score ranked and a name typed, then the
// table written back must read back equal; a table not read whole must be kept aside whole.
#include "FuzzInput.h"
#include "FuzzScratch.h"
#include "Game/Scoreboard.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

const std::string& tablePath() {
    static const std::string path = fuzzScratchFile("score", "score.tbl");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool whole = false;
    const std::vector<std::string> entries = parseScoreTable(text, &whole);
    FUZZ_CHECK(entries.size() <= static_cast<std::size_t>(Scoreboard::MAX_ENTRIES));

    const std::string aside = tablePath() + Scoreboard::BAD_SUFFIX;
    std::remove(aside.c_str());
    std::ofstream(tablePath(), std::ios::binary | std::ios::trunc) << text;
    Scoreboard board(tablePath());
    FUZZ_CHECK(board.count() == static_cast<int>(entries.size()));
    // The score comes from the input too, so ranking meets every kind of table.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i) {
        bits = bits << 8 | data[i];
    }
    board.insertScore(static_cast<int>(bits));
    for (char c : {'X', 'Y', 'Z', 'W'}) {
        board.enterLetter(c);
    }
    FUZZ_CHECK(board.count() >= 1 && board.count() <= Scoreboard::MAX_ENTRIES);
    // Nothing of a table read in part is lost: the file is kept as it was.
    std::ifstream kept(aside, std::ios::binary);
    FUZZ_CHECK(kept.is_open() == !whole);
    if (!whole) {
        const std::string keptText((std::istreambuf_iterator<char>(kept)),
                                   std::istreambuf_iterator<char>());
        FUZZ_CHECK(keptText == text);
    }
    const Scoreboard restarted(tablePath());
    FUZZ_CHECK(restarted.count() == board.count());
    for (int i = 0; i < Scoreboard::MAX_ENTRIES; ++i) {
        FUZZ_CHECK(restarted.getEntry(i) == board.getEntry(i));
    }
    return 0;
}
