/*
 * Sets up and runs one game in a window, optionally with a ghost and a recording, both attached as
 * observers. Whether a recording could be opened decides the setup: without one the game runs on
 * the real clock, with one on the sampled clock that the recording also uses.
 */
#include "Run/WindowPlay.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include "Content/PackDigest.h"
#include "Game/GameMain.h"
#include "Run/AutoRecording.h"
#include "Run/GhostFollower.h"
#include "Run/ObserverChain.h"
#include "Run/RunArchive.h"
#include "Run/RunCalendar.h"

#ifndef SKARNVEIL_VERSION
#define SKARNVEIL_VERSION "unknown"
#endif

int playInWindow(const WindowPlay& play) {
    Platform::SystemClock real;
    Platform::SampledClock sampled(real);
    RunArchive archive;
    ObserverChain observers;

    std::unique_ptr<GhostFollower> ghost;
    if (play.ghost) {
        ghost = std::make_unique<GhostFollower>(archive);
        observers.add(ghost.get());
    }

    // Declared before recording, which is built on it, so that it is destroyed after it.
    std::ofstream script;
    std::unique_ptr<AutoRecording> recording;
    // Taken once, so that the run's file name, the recording and the calendar agree on the start
    // time.
    const std::time_t start = std::time(nullptr);
    if (play.record) {
        const std::string path = archive.newRunPath(start);
        if (!path.empty()) {
            script.open(path);
        }
        if (path.empty() || !script) {
            // The game is played all the same, only not kept.
            std::fprintf(stderr, "Skarnveil: cannot write a recording in \"%s\"; playing without\n",
                         archive.folder().c_str());
        } else {
            recording = std::make_unique<AutoRecording>(archive, path, script, sampled,
                                                        static_cast<std::int64_t>(start),
                                                        SKARNVEIL_VERSION, packDigest());
            observers.add(recording.get());
        }
    }

    if (recording == nullptr) {
        LaunchConfig config{real, play.window, observers.empty() ? nullptr : &observers};
        config.ghost = ghost ? &ghost->ghost() : nullptr;
        // Called last, so it can override what was set above. It may be empty, and calling an
        // empty std::function throws.
        if (play.configure) {
            play.configure(config);
        }
        return runGame(config);
    }
    // What a replay reads must be what the recording saw: time read at the sleeps only, sounds
    // on the run's clock, the calendar of the run's own time.
    LaunchConfig config{sampled, play.window, &observers};
    config.queuedAudio = true;
    config.calendar = runCalendar(sampled, static_cast<std::int64_t>(start));
    config.ghost = ghost ? &ghost->ghost() : nullptr;
    if (play.configure) {
        play.configure(config);
    }
    const int result = runGame(config);
    recording->finish();
    // Tested after finish() so that a failure there counts too; a stream's error state stays set
    // after an earlier failed write. The game's own result is returned either way.
    if (!script) {
        std::fprintf(stderr, "Skarnveil: the recording of this game was not written in full\n");
    }
    return result;
}
