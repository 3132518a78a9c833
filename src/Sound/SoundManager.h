#pragma once

namespace Platform {
class Window;
}

// Owns every sound of the game. The catalogue and its loading come with the sound work; for now
// nothing is loaded and every operation is silent.
class SoundManager {
public:
    explicit SoundManager(Platform::Window& /*window*/) {}
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void play(int /*id*/, bool /*loop*/, bool /*restart*/) {}
    void stop(int /*id*/) {}
};
