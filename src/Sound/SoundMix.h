#pragma once

// How loud the game plays: an overall level and one each for the music and the effects, in per
// cent of the files' own level (the gain is linear: 50 halves every sample), and a mute.
struct SoundMix {
    static constexpr int kMaxLevel = 100;
    // The music keys' step.
    static constexpr int kMusicStep = 10;

    int volume = kMaxLevel;
    int music = kMaxLevel;
    int effects = kMaxLevel;
    bool muted = false;

    // The gain a sound of the music (or an effect) plays at: 0 (silent) to 1 (as recorded).
    float gain(bool isMusic) const;
    // Everything as recorded: nothing to change on the sounds.
    bool full() const {
        return !muted && volume == kMaxLevel && music == kMaxLevel && effects == kMaxLevel;
    }
};

// The music and the level's ambience (the catalogue's first ids); all else is an effect.
bool isMusicSound(int id);
