#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Sound/SoundCatalogue.h"
#include "Sound/SoundMix.h"

namespace _SOUND {
class SoundBudget;
}

namespace Platform {
class Audio;
class SoundBuffer;
class Window;
} // namespace Platform

// One catalogue entry: its buffer once loaded, and the volume it was given.
struct SoundEntry {
    std::unique_ptr<Platform::SoundBuffer> buffer;
    int volume = 0; // hundredths of a decibel
};

// Owns every sound of the game: the 37 entries of the catalogue, each one fully loaded buffer,
// played, stopped and queried by id. A sound never overlaps itself.
class SoundManager {
public:
    static constexpr int kSoundCount = _SOUND::SOUND_COUNT;

    // Where the mixing happens: on the playback device in its own thread, or by hand through
    // advance() (headless runs, so that sounds end on the run's own clock).
    // Queued: mixed by hand on the run's clock, as Manual, and played on the device (recorded
    // runs and their replays, which must hear the same sounds in every pass).
    enum class Output { Device, Manual, Queued };

    // Opens the playback device and loads the catalogue from the working directory. Without a
    // device nothing is loaded and the game runs silent.
    explicit SoundManager(Platform::Window& window, Output output = Output::Device);
    // Loads the catalogue from the folder root (empty: the working directory) onto the given
    // audio; for tests and tools.
    SoundManager(std::unique_ptr<Platform::Audio> audio, std::string root);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Loads one WAV file (path as given) into an entry of that volume. A missing or unreadable
    // file leaves the entry without buffer; a file that exists but cannot be opened or loaded as
    // it stands is named on standard error with the reason. The catalogue's sounds are capped
    // together (SoundBudget); one loaded by itself only by its own length.
    SoundEntry loadSound(const std::string& path, int volume);

    // A non-looping sound played with restart starts over; otherwise a playing sound continues
    // (only its looping changes) and a stopped one starts from its position.
    void play(int id, bool loop, bool restart);
    void playRandom(int first, int count, bool loop, bool restart);
    // first + calendar seconds modulo count, never above the last id.
    int pickRandom(int first, int count) const;
    // Stops and rewinds: the next play starts from the beginning.
    void stop(int id);
    // True for an entry without buffer, so that play-when-silent callers never try a missing one.
    bool isPlaying(int id) const;

    // Lets that much time pass for the sounds when they are mixed by hand; nothing otherwise.
    void advance(double milliseconds);

    bool hasBuffer(int id) const;
    // The entry's buffer, or null; for tests and the state log.
    const Platform::SoundBuffer* buffer(int id) const;
    Platform::Audio* audio() { return audio_.get(); }
    // The calendar in whole seconds used by pickRandom (the system's by default).
    void setCalendar(std::function<std::int64_t()> secondsNow) {
        calendar_ = std::move(secondsNow);
    }

    // The mix every sound plays at from now on (SoundMix.cpp).
    void setMix(const SoundMix& mix);
    const SoundMix& mix() const { return mix_; }

private:
    void loadCatalogue();
    SoundEntry loadEntry(const std::string& path, int volume, bool& absent,
                         _SOUND::SoundBudget* budget);
    const SoundEntry* entry(int id) const;

    SoundEntry entries_[kSoundCount];
    std::unique_ptr<Platform::Audio> audio_;
    std::string root_;
    std::function<std::int64_t()> calendar_;
    SoundMix mix_;
};
