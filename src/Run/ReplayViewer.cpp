#include "Run/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Content/PackDigest.h"
#include "Game/Game.h"
#include "Game/GameMain.h"
#include "Graphics/Graphics.h"
#include "Platform/Audio.h"
#include "Platform/KeyCodes.h"
#include "Platform/Renderer.h"
#include "Run/HeadlessRun.h"
#include "Run/RunCalendar.h"
#include "Sound/SoundManager.h"

#ifndef SKARNVEIL_VERSION
#define SKARNVEIL_VERSION "unknown"
#endif

// ---- ReplayControls ----------------------------------------------------------------------------

bool ReplayControls::handle(const Platform::InjectedEvent& e) {
    using Kind = Platform::InjectedEvent::Kind;
    switch (e.kind) {
    case Kind::Close:
        leaving_ = true;
        return false; // the game closes as it would
    case Kind::DisplayToggle:
        return false;
    case Kind::KeyDown:
        if (e.a == Platform::Key::Space) {
            paused_ = !paused_;
        } else if (e.a == Platform::Key::Right) {
            speed_ = std::min(speed_ + 1, static_cast<int>(std::size(kSpeeds)) - 1);
        } else if (e.a == Platform::Key::Left) {
            speed_ = std::max(speed_ - 1, 0);
        } else if (e.a == Platform::Key::Escape) {
            leaving_ = true;
        }
        return true;
    default:
        return true;
    }
}

void ReplayControls::setSpeed(double speed) {
    for (int i = 0; i < static_cast<int>(std::size(kSpeeds)); ++i) {
        if (kSpeeds[i] <= speed) {
            speed_ = i;
        }
    }
}

std::string ReplayControls::label() const {
    if (paused_) {
        return "REPLAY PAUSED";
    }
    const double s = speed();
    return s < 1.0 ? "REPLAY 1/" + std::to_string(static_cast<int>(std::lround(1.0 / s))) + "X"
                   : "REPLAY " + std::to_string(static_cast<int>(s)) + "X";
}

// ---- PacedClock --------------------------------------------------------------------------------

PacedClock::PacedClock(Platform::ManualClock& recorded, Platform::Clock& real)
    : recorded_(recorded), real_(real), realDue_(real.counter()) {}

void PacedClock::sleep(int milliseconds) {
    const std::int64_t before = recorded_.counter();
    recorded_.sleep(milliseconds);
    const double ticks = static_cast<double>(recorded_.counter() - before);
    const double realTicks =
        ticks / speed_ * static_cast<double>(real_.frequency()) / static_cast<double>(frequency());
    realDue_ += static_cast<std::int64_t>(realTicks);
    // Behind by more than a few frames (drawing took long, the machine was busy): go on from
    // now rather than rush to catch up.
    const std::int64_t now = real_.counter();
    if (realDue_ < now - real_.frequency() / 10) {
        realDue_ = now;
    }
    while (real_.counter() < realDue_) {
        real_.sleepUntil(realDue_, 100);
    }
}

void PacedClock::setSpeed(double speed) {
    if (speed != speed_) {
        speed_ = speed;
        resync();
    }
}

void PacedClock::resync() {
    realDue_ = real_.counter();
}

// ---- Reading a recording -----------------------------------------------------------------------

std::optional<RunScript> readRecording(const std::string& path, const std::string& version,
                                       const std::string& pack, std::string& error,
                                       std::string& warning) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the recording \"" + path + "\"";
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A game killed while writing leaves half a line at the end: the run ends before it.
    if (!text.empty() && text.back() != '\n') {
        text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    }
    std::istringstream lines(text);
    ScriptError problem{};
    std::optional<RunScript> script = parseRunScript(lines, problem);
    if (!script) {
        error = path + ":" + std::to_string(problem.line) + ": " + problem.message;
        return std::nullopt;
    }
    if (script->version && script->pack) {
        if (*script->version != version || *script->pack != pack) {
            error = "\"" + path + "\" was recorded by skarnveil " + *script->version +
                    " on the content pack " + *script->pack + "; this is skarnveil " + version +
                    " with the content pack " + pack +
                    ": the replay would not show the game that was played, so it is not started";
            return std::nullopt;
        }
    } else {
        warning = "\"" + path +
                  "\" does not say which version and content pack it was recorded with; it may "
                  "not replay as it was played";
    }
    // A recording ends where its clock ends: cut short (the game killed), it has no quit of its
    // own, and a quit of its input may come later than the cut. (A script without a recorded
    // clock ends after its last command by itself.)
    if (!script->sleeps.empty()) {
        // In the pass or the wait slice (the splash, the credits) of its last sleep.
        ScriptCommand end = script->sleeps.back();
        end.kind = ScriptCommand::Kind::Quit;
        if (end.stamp == ScriptCommand::Stamp::Pass) {
            script->lastPass = std::max(script->lastPass, end.at);
        }
        script->commands.push_back(end);
    }
    return script;
}

// ---- The viewer --------------------------------------------------------------------------------

namespace {

// Plays the recording into the game (HeadlessRun) and is the viewer's side: the keys, the
// pace, the pause and the corner's label.
class Viewer : public LoopObserver {
public:
    Viewer(HeadlessRun& run, PacedClock& paced, Platform::Clock& real, bool drawAll)
        : run_(run), paced_(paced), real_(real), drawAll_(drawAll) {}

    ReplayControls controls;

    void beforePass(int pass, Platform::Window& window) override {
        watch(window);
        holdWhilePaused(window);
        run_.beforePass(pass, window);
    }
    void afterPass(int pass, bool stepped, Game& game) override {
        run_.afterPass(pass, stepped, game);
        overlayOn(game);
        // Sounds only at the game's own pace: faster or slower they would not fit the picture.
        if (game.mSoundManager != nullptr && game.mSoundManager->audio() != nullptr) {
            game.mSoundManager->audio()->setQueueMuted(controls.speed() != 1.0 || controls.paused());
        }
    }
    void duringWait(Platform::Window& window, Game& game) override {
        watch(window);
        overlayOn(game);
        holdWhilePaused(window); // the splash and the credits wait too
        run_.duringWait(window, game);
    }
    // At the game's pace every frame; faster, no more than the screen shows (60 a second).
    bool drawFrame(int pass, bool stepped, bool gameWants) override {
        if (run_.drawFrame(pass, stepped, false)) {
            return true; // a screenshot of the script
        }
        if (!drawAll_ || !gameWants) {
            return false;
        }
        const std::int64_t now = real_.counter();
        if (controls.speed() > 1.0 && now - lastDrawn_ < real_.frequency() / 60) {
            return false;
        }
        lastDrawn_ = now;
        return true;
    }

private:
    void watch(Platform::Window& window) {
        window_ = &window;
        if (!filterSet_) {
            filterSet_ = true;
            window.setSystemFilter([this](const Platform::InjectedEvent& e) {
                const std::string before = controls.label();
                const bool mine = controls.handle(e);
                paced_.setSpeed(controls.speed());
                // The menu and game over are drawn only when they change: the label is shown
                // at once all the same.
                if (controls.label() != before && !controls.paused()) {
                    showAgain();
                }
                return mine;
            });
        }
        if (controls.leaving() && !quitPosted_) {
            quitPosted_ = true;
            window.postQuit(0);
        }
    }

    // A pause of the viewer holds the game between two passes: nothing is drawn anew, the last
    // picture is shown again with the label saying so.
    void holdWhilePaused(Platform::Window& window) {
        if (!controls.paused()) {
            return;
        }
        showAgain();
        while (controls.paused() && !controls.leaving() && !window.quitRemoved()) {
            window.drain();
            if (window.redrawRequests() != redraws_) {
                redraws_ = window.redrawRequests();
                showAgain();
            }
            real_.sleep(15);
        }
        showAgain();
        paced_.resync();
        watch(window);
    }

    void showAgain() {
        if (device_ != nullptr) {
            device_->continueFrame();
            device_->endFrame();
        }
    }

    void overlayOn(Game& game) {
        if (device_ != nullptr || game.mGraphics == nullptr) {
            return;
        }
        auto& text = game.mGraphics->renderer();
        device_ = text.device();
        if (device_ == nullptr) {
            return;
        }
        device_->setFrameOverlay([this, &text] {
            constexpr int kScale = 2, kMargin = 8, kPad = 4;
            // A box as wide as the widest label, so that a picture shown again with another
            // label covers the old one.
            const int width = text.labelWidth("REPLAY PAUSED", kScale);
            const int height = text.labelHeight(kScale);
            // Bottom right: the HUD holds the top corners, a boss's bar the middle of the bottom.
            const int x = Platform::Window::kPictureWidth - kMargin - width;
            const int y = Platform::Window::kPictureHeight - kMargin - height;
            device_->fillRect(x - kPad, y - kPad, width + 2 * kPad, height + 2 * kPad,
                              0xFF000000);
            const std::string label = controls.label();
            text.drawLabel(x + width - text.labelWidth(label, kScale), y, label, 0xFFFFFF00,
                           kScale);
        });
    }

    HeadlessRun& run_;
    PacedClock& paced_;
    Platform::Clock& real_;
    bool drawAll_;
    Platform::Window* window_ = nullptr;
    Platform::Renderer* device_ = nullptr;
    bool filterSet_ = false;
    bool quitPosted_ = false;
    unsigned redraws_ = 0;
    std::int64_t lastDrawn_ = 0;
};

} // namespace

int watchReplay(const std::string& path, const Platform::WindowConfig& windowConfig,
                const ReplayOptions& options) {
    std::string error, warning;
    std::optional<RunScript> script =
        readRecording(path, SKARNVEIL_VERSION, packDigest(), error, warning);
    if (!script) {
        std::fprintf(stderr, "skarnveil: %s\n", error.c_str());
        return 1;
    }
    if (!warning.empty()) {
        std::fprintf(stderr, "skarnveil: %s\n", warning.c_str());
    }
    const std::int64_t calendarStart = script->calendar.value_or(0);
    HeadlessRun run(std::move(*script), options.log, options.shots, 100'000'000);
    Platform::ManualClock recorded;
    run.replayClockOn(recorded);
    Platform::SystemClock system;
    Platform::Clock& real = options.realClock != nullptr ? *options.realClock : system;
    PacedClock paced(recorded, real);
    Viewer viewer(run, paced, real, !windowConfig.headless);
    viewer.controls.setSpeed(options.speed);
    paced.setSpeed(viewer.controls.speed());

    Platform::WindowConfig window = windowConfig;
    window.watchOnly = true;
    window.gamepads = Platform::GamepadUse::Off;
    LaunchConfig config{paced, window, &viewer};
    config.queuedAudio = true;
    config.keepScores = false;
    config.calendar = runCalendar(paced, calendarStart);
    if (options.configure) {
        options.configure(config);
    }
    const int result = runGame(config);
    if (!run.replayDivergence().empty()) {
        std::fprintf(stderr, "skarnveil: the replay left the recording: %s\n",
                     run.replayDivergence().c_str());
        return 1;
    }
    return result;
}
