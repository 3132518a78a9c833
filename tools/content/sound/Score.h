#pragma once

// Short text scores for the music, and the sequencer that renders them into loops.
//
// A score is lines of text; a word starting with '#' starts a comment.
//   tempo 104            beats per minute
//   steps 4              steps per beat (4 = sixteenth notes)
//   beats 4              beats per bar (3 for a waltz); every voice line is whole bars
//   swing 0.1            delay of every odd step, in steps
//   voice NAME TYPE key=value...
//       TYPE is pulse, triangle, saw, fm or drums; keys are listed in Score.cpp (VoiceParams).
//   pattern NAME gain=1 to=1
//                        starts a pattern; its lines are   VOICE: tokens...   The pattern's
//                        notes are played at `gain`, rising or falling to `to` by its end (both
//                        optional): the song's dynamics.
//   mix VOICE=X ...      inside a pattern: that voice's level in this pattern (default 1).
//       Melodic tokens: a note (c4, f#3, bb5) starts a note, '.' holds it, '-' is silence.
//       A note may carry an arpeggio ("a3/037": semitone offsets in hex, cycled quickly) and a
//       trailing '!' for an accent. Drum tokens are letters, one per instrument sounding on the
//       step: k kick, s snare, h closed hat, o open hat, c crash, t low tom, m high tom, r rim;
//       upper case is accented; '.' or '-' is nothing. '|' separates bars and is ignored.
//       Several lines for one voice are joined; a line shorter than the pattern repeats.
//   song A A B A         the loop: patterns in order, then back to the first.

#include "sound/Synth.h"

#include <map>
#include <string>
#include <vector>

namespace content::sound {

struct VoiceSpec {
    std::string name;
    std::string type;
    std::map<std::string, double> params;
    double get(const std::string& key, double fallback) const;
};

struct Score {
    double tempo = 120.0;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    double swing = 0.0;
    std::vector<VoiceSpec> voices;
    // pattern name -> voice name -> tokens
    std::map<std::string, std::map<std::string, std::vector<std::string>>> patterns;
    std::vector<std::string> song;
    // pattern name -> level at its start and at its end
    std::map<std::string, std::pair<double, double>> patternGain;
    // pattern name -> voice name -> level
    std::map<std::string, std::map<std::string, double>> patternMix;
};

// Throws std::runtime_error naming the line for anything it cannot read.
Score parseScore(const std::string& text);

// Length of one pass of the song, in steps and in samples at `rate`.
int songSteps(const Score& score);
std::size_t loopFrames(const Score& score, int rate);

// The song as a seamless loop: tails of notes and echoes that run past the end come back in at
// the start, exactly as when the loop is played over and over. Stereo, not normalised.
Sound renderLoop(const Score& score, int rate);

// The song played straight through `repeats` times into silence (for checking the loop).
Sound renderStraight(const Score& score, int rate, int repeats);

} // namespace content::sound
