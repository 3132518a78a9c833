#include "sound/Score.h"
#include "sound/Scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace content::sound;

namespace {

// Long releases and an echo, so that plenty of sound runs past the end of the loop.
const char* const kTailScore = R"(
tempo 150
steps 4
voice lead pulse gain=0.4 duty=0.25 r=0.4 vib=0.3 echo=3 fb=0.5 wet=0.5 pan=-0.5
voice arp  pulse gain=0.2 duty=0.125 arp=0.02
voice bass fm gain=0.5 r=0.3
voice drums drums
pattern A
lead:  c5 . . . e5 . g5 . - - f#5 . . . b5 .
arp:   c4/047 . . . . . . . g3/047c . . . . . . .
bass:  c2 . c3 . c2 . c3 . g1 . g2 . g1 . g2 .
drums: k . h . s . h . k . h . S . c .
song A A
)";

double maxAbs(const std::vector<float>& v) {
    double m = 0.0;
    for (float x : v) {
        m = std::max(m, static_cast<double>(std::fabs(x)));
    }
    return m;
}

} // namespace

TEST(SoundScore, TheLoopIsExactlyWhatRepeatedPlayingSounds) {
    const Score score = parseScore(kTailScore);
    const int rate = 11025;
    const Sound loop = renderLoop(score, rate);
    const Sound straight = renderStraight(score, rate, 4);
    const std::size_t n = loopFrames(score, rate);
    ASSERT_EQ(loop.frames(), n);
    // Steady state: the third pass has the tails of the second in it, as the loop must.
    double worst = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        worst = std::max(worst,
                         std::fabs(static_cast<double>(loop.left[i] - straight.left[2 * n + i])));
        worst = std::max(worst,
                         std::fabs(static_cast<double>(loop.right[i] - straight.right[2 * n + i])));
    }
    EXPECT_LT(worst, 1e-3 * maxAbs(loop.left));
    // And the tails are really there: the loop's start differs from a first pass into silence.
    double firstPassDiff = 0.0;
    for (std::size_t i = 0; i < n / 8; ++i) {
        firstPassDiff = std::max(firstPassDiff,
                                 std::fabs(static_cast<double>(loop.left[i] - straight.left[i])));
    }
    EXPECT_GT(firstPassDiff, 0.01);
}

TEST(SoundScore, ReadsNotesSharpsArpeggiosAndComments) {
    const Score score = parseScore(R"(
tempo 120   # a comment after a value
# a comment line
steps 4
voice v pulse gain=0.5
pattern P
v: f#4 . bb3 c4/047! - . . . | e5 . . . d#5 . . .
song P P
)");
    EXPECT_EQ(score.tempo, 120.0);
    EXPECT_EQ(songSteps(score), 32);
    EXPECT_EQ(loopFrames(score, 22050), 22050u * 4); // 8 beats at 120 BPM
    EXPECT_EQ(score.patterns.at("P").at("v").size(), 16u);
}

TEST(SoundScore, RefusesWhatItCannotRead) {
    const char* head = "tempo 120\nvoice v pulse\nvoice d drums\npattern P\n";
    const std::string bar = " c4 . . . . . . . . . . . . . . .";
    struct Case {
        const char* name;
        std::string body;
        const char* expected;
    };
    const Case cases[] = {
        {"bad note", "v: h4" + bar.substr(3) + "\nsong P\n", "bad note h4"},
        {"unknown voice", "w:" + bar + "\nsong P\n", "unknown voice w"},
        {"a step short", "v: c4 . .\nsong P\n", "not a whole number of bars"},
        {"a step too many", "v:" + bar + " .\nsong P\n", "not a whole number of bars"},
        {"bad drum", "d: k x" + bar.substr(5) + "\nsong P\n", "bad drum token x"},
        {"unknown pattern", "v:" + bar + "\nsong P Q\n", "unknown pattern Q"},
        {"no song", "v:" + bar + "\n", "no song"},
        {"bad value", "v:" + bar + "\nvoice x pulse gain=loud\nsong P\n", "bad number"},
        {"mix of an unknown voice", "mix w=0.5\nv:" + bar + "\nsong P\n", "unknown voice w"},
        {"pattern key", "pattern Q loud=2\nv:" + bar + "\nsong Q\n", "expected gain= or to="},
        {"a four-beat bar in three", "beats 3\nv:" + bar + "\nsong P\n",
         "not a whole number of bars of 12"},
    };
    for (const Case& c : cases) {
        try {
            parseScore(head + c.body);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(SoundScore, EveryGameScoreIsALoopOfTwentyToSixtySeconds) {
    const char* const all[] = {scores::kLevel1,     scores::kLevel1Boss, scores::kLevel2,
                               scores::kLevel2Boss, scores::kLevel3,     scores::kLevel3Boss};
    double previousLevelTempo = 0.0;
    for (int i = 0; i < 6; ++i) {
        const Score score = parseScore(all[i]);
        const double seconds = static_cast<double>(loopFrames(score, 22050)) / 22050.0;
        EXPECT_GE(seconds, 20.0) << i;
        EXPECT_LE(seconds, 60.0) << i;
        // Each boss theme is faster than its level's.
        if (i % 2 == 0) {
            previousLevelTempo = score.tempo;
        } else {
            EXPECT_GT(score.tempo, previousLevelTempo) << i;
        }
    }
}

TEST(SoundScore, NotesSoundAtTheirPitch) {
    // One held note per case: count rising zero crossings over the middle of the note.
    struct Case {
        const char* type;
        const char* note;
        double hz;
    };
    const Case cases[] = {{"triangle", "a4", 440.0},
                          {"pulse", "c4", 261.63},
                          {"fm", "f#3", 185.0},
                          {"saw", "bb2", 116.54}};
    for (const Case& c : cases) {
        const std::string text = std::string("tempo 60\nvoice v ") + c.type +
                                 " s=1 gate=1 ratio=1 index=0 isus=0\npattern P\nv: " + c.note +
                                 " . . . . . . . . . . . . . . .\nsong P\n";
        const Sound s = renderLoop(parseScore(text), 22050);
        const std::size_t from = 22050, to = 3 * 22050; // seconds 1 to 3 of a 4 s note
        int crossings = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            crossings += s.left[i - 1] < 0.0f && s.left[i] >= 0.0f;
        }
        EXPECT_NEAR(crossings / 2.0, c.hz, c.hz * 0.01) << c.type << " " << c.note;
    }
}

TEST(SoundScore, PatternsCarryTheSongsDynamicsAndVoicesTheirPlaces) {
    // The same bar at full level, at half level, and fading from 1 to 0; a voice hard left whose
    // echo comes back on the right.
    const Score score = parseScore(R"(
tempo 120
beats 3
voice v pulse gain=0.4 s=1 gate=1 r=0.002 pan=-1 echo=6 fb=0.3 wet=1 echopan=1
pattern Full
v: c4 . . . . . - - - - - -
pattern Half gain=0.5
v: c4 . . . . . - - - - - -
pattern Fade gain=1 to=0
v: c4 . c4 . c4 . c4 . c4 . c4 .
song Full Half Fade
)");
    EXPECT_EQ(songSteps(score), 36);
    const int rate = 11025;
    const Sound s = renderStraight(score, rate, 1);
    const std::size_t bar = loopFrames(score, rate) / 3;
    auto peakIn = [&](const std::vector<float>& v, std::size_t from, std::size_t to) {
        double m = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            m = std::max(m, static_cast<double>(std::fabs(v[i])));
        }
        return m;
    };
    // The note's first half step (before its echo arrives), each channel.
    const std::size_t early = bar / 24;
    const double full = peakIn(s.left, 0, early);
    EXPECT_GT(full, 0.1);
    EXPECT_LT(peakIn(s.right, 0, early), 1e-6) << "hard left";
    EXPECT_GT(peakIn(s.right, bar / 2, bar), 0.05) << "the echo on the right";
    EXPECT_NEAR(peakIn(s.left, bar, bar + early), 0.5 * full, 0.03 * full);
    // The fade: the first note near full level, the last near silence.
    const std::size_t note = bar / 6;
    EXPECT_GT(peakIn(s.left, 2 * bar, 2 * bar + early), 0.9 * full);
    // (past the previous note's release)
    EXPECT_LT(peakIn(s.left, 2 * bar + 5 * note + early / 2, 2 * bar + 5 * note + early), 0.1 * full);
}

TEST(SoundScore, EveryThemeThatPlaysRunsThirtyTwoBarsOrMore) {
    // The Mech's and the Dread's themes are never played by the game: shorter loops there keep
    // the pack small enough for the Doctor's theme to be in 16 bits.
    struct Theme {
        const char* score;
        int minBars;
    };
    for (const Theme& theme : {Theme{scores::kLevel1, 32}, Theme{scores::kLevel1Boss, 16},
                               Theme{scores::kLevel2, 32}, Theme{scores::kLevel2Boss, 16},
                               Theme{scores::kLevel3, 32}, Theme{scores::kLevel3Boss, 32}}) {
        const Score score = parseScore(theme.score);
        EXPECT_GE(songSteps(score) / (score.beatsPerBar * score.stepsPerBeat), theme.minBars);
        // A quieter section (the breakdown) and a louder one in every theme.
        double quietest = 10.0, loudest = 0.0;
        for (const auto& [name, g] : score.patternGain) {
            quietest = std::min({quietest, g.first, g.second});
            loudest = std::max({loudest, g.first, g.second});
        }
        EXPECT_LE(quietest, 0.7);
        EXPECT_GE(loudest, 1.0);
    }
}
