/*
 * Records a game while it is being played: the loop's calls are passed on to the recorder, and
 * notes on the player's position and on finished levels are added between them. In afterPass the
 * level clock moves first, because the trail point and the offer to the archive both read its
 * result for that same pass.
 */
#include "Run/AutoRecording.h"

#include <cstdio>

#include "Game/Game.h"
#include "Platform/KeyCodes.h"
#include "Player/Player.h"

bool levelKeyHeld(Platform::Window& window) {
    return window.input().keyDown(Platform::Key::K) || window.input().keyDown(Platform::Key::L);
}

AutoRecording::AutoRecording(const RunArchive& archive, std::string path, std::ostream& script,
                             Platform::SampledClock& clock, std::int64_t calendarStart,
                             const std::string& version, const std::string& pack)
    : archive_(archive), path_(std::move(path)),
      recorder_(script, clock, calendarStart, nullptr,
                "# A game of skarnveil as it was played; watch it with skarnveil --replay FILE.") {
    recorder_.note("pass 0 version " + version);
    recorder_.note("pass 0 pack " + pack);
}

void AutoRecording::beforePass(int pass, Platform::Window& window) {
    window_ = &window;
    recorder_.beforePass(pass, window);
}

void AutoRecording::duringWait(Platform::Window& window, Game& game) {
    window_ = &window;
    recorder_.duringWait(window, game);
}

void AutoRecording::afterPass(int pass, bool stepped, Game& game) {
    // Until beforePass or duringWait has handed over a window, the level keys count as not held.
    timer_.afterPass(stepped, game, window_ != nullptr && levelKeyHeld(*window_));
    // The pass on which a level begins gets a point whatever its step count; after that steps 3, 6
    // and 9 do, while 4 and 5 add nothing.
    if (stepped && game.mState == Game::STATE_PLAYING && game.mPlayer != nullptr &&
        (timer_.levelBegun() || timer_.levelSteps() % kTrailEverySteps == 0)) {
        char line[128];
        std::snprintf(line, sizeof line, "pass %d trail %d %d %.3f %.2f %.2f", pass,
                      timer_.game(), timer_.level(), timer_.levelMs(),
                      static_cast<double>(game.mPlayer->position.x),
                      static_cast<double>(game.mPlayer->position.y));
        recorder_.note(line);
    }
    // Zero means that no level ended on this pass.
    if (timer_.finishedLevel() != 0) {
        // The recording so far must hold the run's path to the end of the level.
        recorder_.note("# level " + std::to_string(timer_.finishedLevel()) + " finished");
        archive_.offer(timer_.finishedLevel(), timer_.finishedMs(), path_);
    }
    recorder_.afterPass(pass, stepped, game);
}

void AutoRecording::finish() {
    recorder_.finish();
    archive_.prune();
}
