// The music keys: - and = turn the music down and up a step, in the menu and in play.
#include "Game/Input.h"

#include <algorithm>

#include "Game/Game.h"
#include "Platform/Clock.h"
#include "Platform/KeyCodes.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace {

constexpr std::int64_t kVolumeShownMs = 1000;

std::int64_t nowMs() {
    if (gGame == nullptr || gGame->mTickTimer == nullptr) {
        return 0;
    }
    const Platform::Clock& clock = gGame->mTickTimer->clock();
    return clock.counter() * 1000 / std::max<std::int64_t>(clock.frequency(), 1);
}

} // namespace

// A key that asks for a change lifts a mute: the player wants to hear the level chosen.
void Input::volumeKeys() {
    if (gGame == nullptr || gGame->mSoundManager == nullptr ||
        (gGame->mState != Game::STATE_MENU && gGame->mState != Game::STATE_PLAYING)) {
        return;
    }
    const bool up = newlyPressed(Platform::Key::Equals);
    const bool down = newlyPressed(Platform::Key::Minus);
    if (!up && !down) {
        return;
    }
    const int change = (up ? SoundMix::kMusicStep : 0) - (down ? SoundMix::kMusicStep : 0);
    SoundMix mix = gGame->mSoundManager->mix();
    mix.music = std::clamp(mix.music + change, 0, SoundMix::kMaxLevel);
    mix.muted = false;
    gGame->mSoundManager->setMix(mix);
    volumeShownUntilMs_ = nowMs() + kVolumeShownMs;
}

std::string Input::volumeText() const {
    if (volumeShownUntilMs_ < 0 || nowMs() >= volumeShownUntilMs_ || gGame == nullptr ||
        gGame->mSoundManager == nullptr) {
        return {};
    }
    return "MUSIC " + std::to_string(gGame->mSoundManager->mix().music);
}
