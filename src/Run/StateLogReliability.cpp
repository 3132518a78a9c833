#include "Game/Game.h"
#include "Run/StateLogFields.h"
#include "Platform/ProcessMemory.h"
#include "Time/TickTimer.h"

// What long runs must keep bounded: live sprites, scheduled timer tasks, tick-timer handles in
// use and the process's resident memory. Memory is sampled every 250 passes (a second of the main
// loop), since reading it costs a system call; the lines between repeat the last sample.
void appendReliabilityLogFields(std::string& line, int pass, const Game& game) {
    int tasks = 0;
    int handles = 0;
    if (game.mTickTimer != nullptr) {
        for (int i = 0; i < TickTimer::MAX_HANDLES; ++i) {
            tasks += game.mTickTimer->taskAt(i) != nullptr ? 1 : 0;
            handles += game.mTickTimer->handleInUse(i) ? 1 : 0;
        }
    }
    static long long residentKb = -1;
    if (residentKb < 0 || pass % 250 == 0) {
        residentKb = static_cast<long long>(Platform::residentMemoryKb());
    }
    appendLogField(line, "sprites", "%zu", game.mSprites.size());
    appendLogField(line, "tasks", "%d", tasks);
    appendLogField(line, "handles", "%d", handles);
    appendLogField(line, "rssKb", "%lld", residentKb);
}
