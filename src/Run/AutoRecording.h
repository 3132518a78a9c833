#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "Game/GameMain.h"
#include "Run/LevelClock.h"
#include "Run/RunArchive.h"
#include "Run/RunRecorder.h"

namespace Platform {
class SampledClock;
}

// The recording every game in the real window makes of itself: the run's script (RunRecorder)
// headed by the game's version and the content pack's digest, the player's path every few steps
// (for the ghost), and each level finished offered to the archive as its best.
class AutoRecording : public LoopObserver {
public:
    // One point of the player's path every this many steps of play (a ghost is drawn between).
    static constexpr int kTrailEverySteps = 3;

    AutoRecording(const RunArchive& archive, std::string path, std::ostream& script,
                  Platform::SampledClock& clock, std::int64_t calendarStart,
                  const std::string& version, const std::string& pack);

    void beforePass(int pass, Platform::Window& window) override;
    void afterPass(int pass, bool stepped, Game& game) override;
    void duringWait(Platform::Window& window, Game& game) override;
    // After the run: the recording's end, and the archive pruned.
    void finish();

    const LevelClock& levelClock() const { return timer_; }

private:
    const RunArchive& archive_;
    std::string path_;
    RunRecorder recorder_;
    LevelClock timer_;
    Platform::Window* window_ = nullptr;
};

// The entry of a level key held: K or L.
bool levelKeyHeld(Platform::Window& window);
