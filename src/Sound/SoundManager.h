#pragma once

namespace Platform {
class Window;
}

// Owns every sound of the game. The catalogue and its loading come with the sound work; for now
// nothing is loaded and every operation is silent (an entry without buffer reports playing).
class SoundManager {
public:
    static constexpr int kSoundCount = 37;

    explicit SoundManager(Platform::Window& /*window*/) {}
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void play(int /*id*/, bool /*loop*/, bool /*restart*/) {}
    void playRandom(int first, int count, bool loop, bool restart) {
        play(pickRandom(first, count), loop, restart);
    }
    int pickRandom(int first, int /*count*/) const { return first; }
    void stop(int /*id*/) {}
    bool isPlaying(int /*id*/) const { return true; }
};
