/*
 * Reads a small text notation for music into a Score and synthesises that as stereo sound.
 * parseScore checks patterns, voice names and tokens up front, so the rendering code takes them as
 * they stand. render then spreads each voice over the song as one token per step, turns the tokens
 * into events, synthesises every voice in its own task and mixes the results in voice order.
 * flattenVoice, voiceLevels and songSteps each work out a pattern's length by the same rule and
 * must agree, because event steps index the levels and the step total sets the buffer size. A loop
 * wraps its tails round to the start, while a straight rendering leaves room for them at the end.
 */
#include "sound/Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <future>
#include <sstream>
#include <stdexcept>

namespace content::sound {

// Voice keys (all optional):
//   gain pan(-1..1) a d s r (envelope, seconds / level) gate(fraction of the written length held)
//   oct(octave shift) duty pwm pwmrate(Hz) detune(cents, a second oscillator) vib(semitones)
//   vibrate(Hz) vibdelay(s) arp(seconds per arpeggio note) drop(semitones falling in at the
//   start) droptime(s) lp(lowpass Hz) lpenv(extra Hz at the start, falling with d) q
//   steps(triangle quantisation) ratio index idecay isus(fm) echo(steps) fb wet
//   echopan(where the echo returns, -1..1; default the voice's pan)
//   spread(cents) width(0..1): the voice doubled a few cents apart, the two copies placed
//   width either side of pan (chorus and real stereo width)
//   drums: kick snare hat open crash tom rim (gain of each instrument); kpan span hpan opan
//   cpan tpan mpan rpan (the place of each instrument, by its letter; default the voice's pan)

double VoiceSpec::get(const std::string& key, double fallback) const {
    // parseScore takes any key, so a misspelt one raises no error: it sits in params and the
    // fallback stays in force.
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

namespace {

// Splits at any run of whitespace, so no word is ever empty; parseScore relies on that when it
// looks at the last character of a key.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

[[noreturn]] void fail(int lineNo, const std::string& what) {
    throw std::runtime_error("score line " + std::to_string(lineNo) + ": " + what);
}

// One note or arpeggio. step counts from the start of the song, not of the pattern, and length is
// in steps, including the "." steps that hold it.
struct NoteEvent {
    int step = 0;
    int length = 1;
    std::vector<double> notes; // midi numbers; more than one means an arpeggio
    double accent = 1.0;
};

// One stroke of one instrument. The letter is kept in lower case; the case written in the score
// survives only as the accent.
struct DrumHit {
    int step = 0;
    char instrument = 'k';
    double accent = 1.0;
};

// Reads letter, optional sharp or flat, one octave digit, optional "/" with hex offsets and
// optional "!". "c4/047!" gives 60, 64 and 67 with accent 1.3. On false, ev may already be partly
// filled.
bool parseNote(const std::string& token, NoteEvent& ev) {
    std::size_t i = 0;
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    if (token.empty()) {
        return false;
    }
    // Semitones above c, indexed from a. Octaves change at c, which is why a and b hold the
    // highest values.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    const char letter = lower(token[i]);
    if (letter < 'a' || letter > 'g') {
        return false;
    }
    int semitone = base[letter - 'a'];
    ++i;
    if (i < token.size() && token[i] == '#') {
        ++semitone;
        ++i;
    } else if (i < token.size() && token[i] == 'b' && i + 1 < token.size() &&
               std::isdigit(static_cast<unsigned char>(token[i + 1]))) {
        // A "b" counts as a flat only before the octave digit: "bb3" is 11 - 1 = 10, so 58. The
        // result may leave 0 to 11: "cb4" gives 59, the same pitch as "b3".
        --semitone;
        ++i;
    }
    if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i]))) {
        return false;
    }
    // Just one digit is read, so "c10" leaves a "0" over and is refused at the end.
    const int octave = token[i] - '0';
    ++i;
    // Midi numbering, where c4 is 60 and a4 is 69.
    const double root = 12.0 * (octave + 1) + semitone;
    ev.notes = {root};
    ev.accent = 1.0;
    if (i < token.size() && token[i] == '/') {
        ++i;
        // The offsets replace the root instead of adding to it: "c4/47" plays 64 and 67, and the
        // root sounds only if 0 is listed.
        ev.notes.clear();
        while (i < token.size() && std::isxdigit(static_cast<unsigned char>(token[i]))) {
            const char c = lower(token[i]);
            const int off = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10;
            ev.notes.push_back(root + off);
            ++i;
        }
        if (ev.notes.empty()) {
            return false;
        }
    }
    if (i < token.size() && token[i] == '!') {
        ev.accent = 1.3;
        ++i;
    }
    // Anything left over makes the token invalid, so a typing error is reported and not half
    // played.
    return i == token.size();
}

// The tokens of one voice over the whole song.
std::vector<std::string> flattenVoice(const Score& score, const std::string& voice) {
    std::vector<std::string> out;
    for (const std::string& name : score.song) {
        const auto& pattern = score.patterns.at(name);
        // A pattern is as long as its longest voice, and at least one step even when it has no
        // voice lines.
        std::size_t len = 1;
        for (const auto& [v, tokens] : pattern) {
            len = std::max(len, tokens.size());
        }
        auto it = pattern.find(voice);
        for (std::size_t i = 0; i < len; ++i) {
            if (it == pattern.end() || it->second.empty()) {
                // A voice the pattern doesn't mention rests throughout, which also ends a note
                // held over from the pattern before.
                out.push_back("-");
            } else {
                // A shorter voice repeats until the pattern is full: 16 tokens in a pattern of 32
                // steps play twice.
                out.push_back(it->second[i % it->second.size()]);
            }
        }
    }
    return out;
}

// The level of one voice at each step of the song: its pattern's dynamics times its mix there.
std::vector<double> voiceLevels(const Score& score, const std::string& voice) {
    // Yields one level for each token of flattenVoice, in the same order, so a step number indexes
    // both.
    std::vector<double> out;
    for (const std::string& name : score.song) {
        const auto& pattern = score.patterns.at(name);
        std::size_t len = 1;
        for (const auto& [v, tokens] : pattern) {
            len = std::max(len, tokens.size());
        }
        double from = 1.0, to = 1.0, mix = 1.0;
        if (auto g = score.patternGain.find(name); g != score.patternGain.end()) {
            from = g->second.first;
            to = g->second.second;
        }
        if (auto m = score.patternMix.find(name); m != score.patternMix.end()) {
            if (auto it = m->second.find(voice); it != m->second.end()) {
                mix = it->second;
            }
        }
        for (std::size_t i = 0; i < len; ++i) {
            // Dividing by len - 1 makes the last step reach `to` exactly: over 16 steps from 1.0
            // to 0.4, step 5 has 0.8 and step 15 has 0.4. A single step takes `from` and avoids
            // dividing zero by zero.
            const double u = len > 1 ? static_cast<double>(i) / static_cast<double>(len - 1) : 0.0;
            out.push_back(mix * (from + (to - from) * u));
        }
    }
    return out;
}

// Turns step tokens into notes with lengths: "c4 . . - ." becomes one note of 3 steps, and the
// last "." does nothing. Since the tokens cover the whole song, a "." at the start of a pattern
// can hold a note from the previous one.
std::vector<NoteEvent> noteEvents(const std::vector<std::string>& tokens) {
    std::vector<NoteEvent> events;
    bool open = false;
    for (std::size_t s = 0; s < tokens.size(); ++s) {
        const std::string& t = tokens[s];
        if (t == ".") {
            if (open) {
                ++events.back().length;
            }
        } else if (t == "-") {
            // Without this, a "." after a rest would lengthen the note before the rest.
            open = false;
        } else {
            NoteEvent ev;
            ev.step = static_cast<int>(s);
            parseNote(t, ev); // checked at parse time
            events.push_back(ev);
            open = true;
        }
    }
    return events;
}

// Every letter in a token is a hit on the same step: "kH" gives a plain kick and an accented hat.
// Drums have no held notes, so "." and "-" both mean silence.
std::vector<DrumHit> drumHits(const std::vector<std::string>& tokens) {
    std::vector<DrumHit> hits;
    for (std::size_t s = 0; s < tokens.size(); ++s) {
        const std::string& t = tokens[s];
        if (t == "." || t == "-") {
            continue;
        }
        for (char c : t) {
            DrumHit h;
            h.step = static_cast<int>(s);
            h.instrument = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            h.accent = std::isupper(static_cast<unsigned char>(c)) ? 1.35 : 1.0;
            hits.push_back(h);
        }
    }
    return hits;
}

bool validDrums(const std::string& t) {
    if (t == "." || t == "-") {
        return true;
    }
    for (char c : t) {
        const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // These letters must match the cases in renderDrum and drumGain. A letter added only here
        // would be accepted and then rendered as silence.
        if (std::string("kshoctmr").find(l) == std::string::npos) {
            return false;
        }
    }
    return true;
}

// --- note and drum synthesis -------------------------------------------------------------------

std::vector<float> renderNote(const VoiceSpec& v, const NoteEvent& ev, double framesPerStep,
                              int rate) {
    Adsr env;
    env.attack = v.get("a", 0.004);
    env.decay = v.get("d", 0.12);
    env.sustain = v.get("s", 0.6);
    env.release = v.get("r", 0.06);
    // The time the note is held, in seconds. Four steps at tempo 120 with 4 steps per beat last
    // 0.5 s, and the default gate holds 0.46 s of that.
    const double gate = ev.length * framesPerStep / rate * v.get("gate", 0.92);
    // The tail after the gate is cut at 2 s, however long the release, which bounds the work and
    // memory per note.
    const double length = std::min(env.length(gate), gate + 2.0);
    const std::size_t n = static_cast<std::size_t>(length * rate);
    std::vector<float> out(n);

    const double gain = v.get("gain", 0.3) * ev.accent;
    // In semitones despite the name. render sets "cents" for each copy of a voice, overwriting a
    // value from the score: oct=-1 with 6 cents gives -11.94.
    const double oct = v.get("oct", 0.0) * 12.0 + v.get("cents", 0.0) / 100.0;
    const double duty = v.get("duty", 0.5);
    const double pwm = v.get("pwm", 0.0);
    const double pwmRate = v.get("pwmrate", 2.0);
    const double detune = v.get("detune", 0.0);
    const double vib = v.get("vib", 0.0);
    const double vibRate = v.get("vibrate", 5.5);
    const double vibDelay = v.get("vibdelay", 0.15);
    const double arp = v.get("arp", 1.0 / 40.0);
    const double drop = v.get("drop", 0.0);
    const double dropTime = v.get("droptime", 0.02);
    const double lp = v.get("lp", 0.0);
    const double lpEnv = v.get("lpenv", 0.0);
    const double q = v.get("q", 0.707);
    const int steps = static_cast<int>(v.get("steps", 0.0));
    const double ratio = v.get("ratio", 1.0);
    const double index = v.get("index", 2.0);
    const double iDecay = v.get("idecay", 0.15);
    const double iSus = v.get("isus", 0.3);

    PulseOsc pulse, pulse2;
    SawOsc saw, saw2;
    TriangleOsc tri;
    SineOsc car, mod;
    Svf filter;
    // The type is compared once here because the loop runs per sample. Whatever is none of these
    // three is treated as fm; drums never reach this function.
    const bool isPulse = v.type == "pulse";
    const bool isSaw = v.type == "saw";
    const bool isTri = v.type == "triangle";
    // Pitch, pulse width and filter move at a control rate of 16 samples (under a
    // millisecond): smooth to the ear and far cheaper than per sample.
    constexpr std::size_t kControl = 16;
    // Held between control points, so they must outlive one pass of the loop. Frame 0 is a control
    // point, so pitch and width are set before the first sample needs them.
    double f = 0.0, f2 = 0.0, dty = duty;
    Svf::Coeffs coeffs{};
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % kControl == 0) {
            // Cycles through the chord: with three notes at 0.025 s each, t = 0.06 picks the third
            // and t = 0.08 is back at the first.
            const std::size_t which =
                ev.notes.size() > 1 ? static_cast<std::size_t>(t / arp) % ev.notes.size() : 0;
            double pitch = ev.notes[which] + oct;
            if (vib > 0 && t > vibDelay) {
                // The vibrato starts at phase zero when the delay ends and grows to full depth
                // over 0.2 s, so the pitch doesn't jump.
                const double ramp = std::min(1.0, (t - vibDelay) / 0.2);
                pitch += vib * ramp * std::sin(2.0 * kPi * vibRate * (t - vibDelay));
            }
            if (drop != 0.0) {
                // Starts `drop` semitones away and closes in on the written pitch: 12 semitones
                // have shrunk to 4.4 after droptime. A negative drop rises from below.
                pitch += drop * std::exp(-t / dropTime);
            }
            f = midiToHz(pitch);
            f2 = f * std::pow(2.0, detune / 1200.0);
            // A pulse of width 0 or 1 would be a constant level and fall silent, so deep
            // modulation is held short of both ends.
            dty = std::clamp(duty + pwm * std::sin(2.0 * kPi * pwmRate * t), 0.05, 0.95);
            if (lp > 0.0) {
                // The extra cutoff shares the envelope's decay: lp=800 with lpenv=2000 starts at
                // 2800 Hz and is down to about 1536 Hz after d seconds.
                coeffs = Svf::coeffs(lp + lpEnv * std::exp(-t / env.decay), q, rate);
            }
        }
        double x;
        if (isPulse) {
            x = pulse.next(f, dty, rate);
            if (detune != 0.0) {
                // Scaling both oscillators by 0.6 keeps the pair from being twice as loud as one.
                // The slow beating between f and f2 thickens the tone.
                x = 0.6 * x + 0.6 * pulse2.next(f2, dty, rate);
            }
        } else if (isSaw) {
            x = saw.next(f, rate);
            if (detune != 0.0) {
                x = 0.6 * x + 0.6 * saw2.next(f2, rate);
            }
        } else if (isTri) {
            x = tri.next(f, rate, steps);
        } else { // fm
            // The modulation falls from index + isus to isus, 2.3 to 0.3 by default, so the attack
            // is bright and the held tone mellower.
            const double idx = index * std::exp(-t / iDecay) + iSus;
            const double m = mod.next(f * ratio, rate);
            // The index is in radians; dividing by a full turn makes it a fraction of a cycle.
            x = car.nextPm(f, idx * m / (2.0 * kPi), rate);
        }
        if (lp > 0.0) {
            // This test must stay the same as the one that sets coeffs: with lp at 0 they are
            // still all zero.
            x = filter.process(static_cast<float>(x), coeffs).low;
        }
        out[i] = static_cast<float>(x * env.level(t, gate) * gain);
    }
    return out;
}

// The same seed, instrument, gain and rate give the same samples on every run.
std::vector<float> renderDrum(char instrument, double gain, std::uint32_t seed, int rate) {
    Rng rng(seed);
    // The length must outlast the decay times used in the synthesis below, or the hit would be cut
    // off while still audible. A slower decay there needs more seconds here.
    double seconds = 0.3;
    switch (instrument) {
    case 'k':
        seconds = 0.45;
        break;
    case 's':
        seconds = 0.3;
        break;
    case 'h':
        seconds = 0.09;
        break;
    case 'o':
        seconds = 0.45;
        break;
    case 'c':
        seconds = 1.6;
        break;
    case 't':
    case 'm':
        seconds = 0.45;
        break;
    case 'r':
        seconds = 0.06;
        break;
    default:
        break;
    }
    const std::size_t n = static_cast<std::size_t>(seconds * rate);
    std::vector<float> out(n);
    SineOsc sine;
    LfsrNoise chip(instrument == 'c');
    Svf f1;
    // Fixed filters per instrument: their coefficients are worked out once per hit.
    const Svf::Coeffs snareBand = Svf::coeffs(3200.0, 0.6, rate);
    const Svf::Coeffs hatHigh = Svf::coeffs(7000.0, 0.8, rate);
    const Svf::Coeffs crashHigh = Svf::coeffs(4500.0, 0.7, rate);
    const Svf::Coeffs rimBand = Svf::coeffs(1800.0, 2.0, rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double x = 0.0;
        switch (instrument) {
        case 'k': {
            // The pitch dives from 168 Hz towards 48 Hz and passes about 92 Hz after 28 ms; that
            // fall gives the kick its punch.
            const double freq = 48.0 + 120.0 * std::exp(-t / 0.028);
            x = sine.next(freq, rate) * hitEnv(t, 0.001, 0.16);
            // A noise click of a few milliseconds marks the attack. It goes in before tanh, so
            // that body and click are rounded off together.
            x += rng.bipolar() * 0.35 * std::exp(-t / 0.003);
            x = std::tanh(1.6 * x);
            break;
        }
        case 's': {
            // The body slides from 190 to 160 Hz in 50 ms and then stays there; the noise below
            // lasts longer and forms the rattle.
            const double tone =
                sine.next(190.0 - 30.0 * std::min(1.0, t / 0.05), rate) * hitEnv(t, 0.001, 0.045);
            const double noise = f1.process(chip.next(16000.0, rate), snareBand).band * 1.6;
            x = 0.55 * tone + noise * hitEnv(t, 0.001, 0.085);
            break;
        }
        case 'h':
        case 'o': {
            // Closed and open hats are the same filtered noise and differ only in decay and buffer
            // length. An open hat isn't cut short by a closed one that follows.
            const double noise = f1.process(rng.bipolar(), hatHigh).high;
            x = noise * hitEnv(t, 0.0005, instrument == 'h' ? 0.018 : 0.12);
            break;
        }
        case 'c': {
            const double noise =
                f1.process(0.5f * rng.bipolar() + 0.5f * chip.next(9000.0, rate), crashHigh).high;
            x = noise * hitEnv(t, 0.001, 0.5);
            break;
        }
        case 't':
        case 'm': {
            // The pitch starts 60 % high and settles: 152 to 95 Hz for t, 240 to 150 Hz for m.
            const double base = instrument == 't' ? 95.0 : 150.0;
            x = sine.next(base + base * 0.6 * std::exp(-t / 0.04), rate) * hitEnv(t, 0.001, 0.14);
            break;
        }
        case 'r': {
            x = f1.process(rng.bipolar(), rimBand).band * 3.0 * hitEnv(t, 0.0005, 0.008);
            break;
        }
        default:
            break;
        }
        out[i] = static_cast<float>(x * gain);
    }
    return out;
}

// Drum voices take their loudness from these keys alone; the "gain" key of other voices isn't read
// for them. Both toms share "tom".
double drumGain(const VoiceSpec& v, char instrument) {
    switch (instrument) {
    case 'k':
        return v.get("kick", 0.7);
    case 's':
        return v.get("snare", 0.45);
    case 'h':
        return v.get("hat", 0.18);
    case 'o':
        return v.get("open", 0.15);
    case 'c':
        return v.get("crash", 0.18);
    case 't':
    case 'm':
        return v.get("tom", 0.45);
    case 'r':
        return v.get("rim", 0.25);
    default:
        return 0.0;
    }
}

// Feedback echo of `dry`, without the dry sound: fb * (delayed dry + delayed echo), so the first
// repeat comes at `fb`. On a loop it runs twice around the ring so that the echoes of the end are
// present at the start; what remains of the first pass's silent start is negligible after two
// turns of a loop of many seconds.
std::vector<float> echoOf(const std::vector<float>& dry, std::size_t delay, double fb,
                          bool circular) {
    const std::size_t n = dry.size();
    std::vector<float> echo(n, 0.0f);
    // A delay as long as the sound or longer gives silence. The check also keeps the wrapped index
    // below from going negative.
    if (delay == 0 || delay >= n) {
        return echo;
    }
    const int passes = circular ? 2 : 1;
    for (int p = 0; p < passes; ++p) {
        // Must run forwards: each frame feeds on echo frames written earlier in the same pass,
        // which is what turns one delay into a series of repeats.
        for (std::size_t i = 0; i < n; ++i) {
            float prev = 0.0f;
            if (i >= delay) {
                prev = dry[i - delay] + echo[i - delay];
            } else if (circular) {
                // The frame lies before the start, so it is taken from the end of the ring: with n
                // = 100 and a delay of 10, frame 3 reads frame 93.
                prev = dry[i + n - delay] + echo[i + n - delay];
            }
            // Each repeat is fb times the one before: 0.35, 0.12, 0.04 by default. The echo dies
            // away only while fb is below 1.
            echo[i] = static_cast<float>(prev * fb);
        }
    }
    return echo;
}

// Equal-power gains of a place between -1 (left) and 1 (right); both 1 in the middle.
std::pair<float, float> panGains(double pan) {
    // Places beyond the ends are pulled in, which matters because a spread voice adds its width to
    // its pan: 0.8 + 0.5 counts as 1. Hard left gives gains of 1.41 and 0.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    return {static_cast<float>(std::cos(angle) * std::sqrt(2.0)),
            static_cast<float>(std::sin(angle) * std::sqrt(2.0))};
}

// On a loop the result has exactly loopFrames frames and repeats isn't used. Otherwise the song is
// laid end to end `repeats` times.
Sound render(const Score& score, int rate, bool circular, int repeats) {
    // Kept as a fraction: tempo 120 with 4 steps per beat at 44100 Hz gives 5512.5 frames.
    const double framesPerStep = rate * 60.0 / (score.tempo * score.stepsPerBeat);
    const std::size_t loop = loopFrames(score, rate);
    // A straight rendering gets 3 s more, so that the last notes and echoes can ring out.
    const std::size_t length =
        circular ? loop : loop * repeats + static_cast<std::size_t>(3 * rate);
    Sound mix;
    mix.rate = rate;
    mix.left.assign(length, 0.0f);
    mix.right.assign(length, 0.0f);

    // Adds a note at `start`; on a loop whatever runs past the end wraps round to the start.
    auto place = [&](std::vector<float>& buf, const std::vector<float>& note, std::size_t start,
                     float gain) {
        const float* src = note.data();
        std::size_t left = note.size();
        // Swing or rounding can push a start to the loop's end or past it, so it is wrapped first.
        // In a straight rendering such a start adds nothing.
        std::size_t at = circular ? start % loop : start;
        while (left > 0 && at < buf.size()) {
            const std::size_t run = std::min(left, buf.size() - at);
            float* dst = buf.data() + at;
            for (std::size_t i = 0; i < run; ++i) {
                dst[i] += src[i] * gain;
            }
            src += run;
            left -= run;
            // On a loop the rest of the note goes on from frame 0, several times round if it is
            // longer than the loop. Otherwise this ends the copying and drops what doesn't fit.
            at = circular ? 0 : buf.size();
        }
    };
    auto startOf = [&](int step) {
        // Worked out from the step number and rounded only at the end, so the half frames in a
        // step never add up to a drift.
        double pos = step * framesPerStep;
        if (step % 2 == 1) {
            // Delays every second step by a share of a step: swing 0.33 at 5512.5 frames moves it
            // 1819 frames later.
            pos += score.swing * framesPerStep;
        }
        return static_cast<std::size_t>(std::llround(pos));
    };

    // A voice's sound placed in the stereo field: its dry copies (one, or two for a spread
    // voice) and their echo, each with its own place.
    struct Layer {
        std::vector<float> buf;
        double pan;
    };
    // Voices are independent until the mix: render them side by side, mix them in order.
    auto renderVoice = [&](std::size_t vi) {
        // Runs in several threads at once. It only reads the score and the other shared values and
        // writes to buffers of its own, so it needs no lock; keep it that way.
        const VoiceSpec& base = score.voices[vi];
        const auto tokens = flattenVoice(score, base.name);
        const auto levels = voiceLevels(score, base.name);
        // Each event is synthesised once, and its sound is then added once per repeat.
        const int passes = circular ? 1 : repeats;
        const double pan = base.get("pan", 0.0);
        const double spread = base.get("spread", 0.0);
        const double width = base.get("width", 0.5);
        std::vector<std::pair<double, double>> copies; // cents, place
        if (spread > 0.0 && base.type != "drums") {
            // spread=12 with the default width and pan gives one copy 6 cents flat at -0.5 and one
            // 6 cents sharp at 0.5.
            copies = {{-spread / 2.0, pan - width}, {spread / 2.0, pan + width}};
        } else {
            copies = {{0.0, pan}};
        }
        // Two copies at 0.7 carry about the power of one at full level: 2 * 0.49 = 0.98.
        const double copyGain = copies.size() > 1 ? 0.7 : 1.0;
        std::vector<Layer> layers;
        for (const auto& [cents, place_at] : copies) {
            VoiceSpec v = base;
            // Set on a copy of the voice, because base belongs to the score that all threads read.
            v.params["cents"] = cents;
            std::vector<float> buf(length, 0.0f);
            if (v.type == "drums") {
                // Each instrument may stand at its own place ("hpan=0.4": the hats to the
                // right); the ones at the voice's place share its buffer.
                std::map<double, std::vector<float>> placed;
                const auto hits = drumHits(tokens);
                for (const DrumHit& h : hits) {
                    // The key is built from the letter, so "h" looks up "hpan"; without it the
                    // instrument stands at the voice's place.
                    const double at = v.get(std::string(1, h.instrument) + "pan", place_at);
                    // try_emplace makes a silent buffer for a new place and finds the existing one
                    // after that, so instruments at the same place share it.
                    std::vector<float>& target =
                        at == place_at ? buf : placed.try_emplace(at, length, 0.0f).first->second;
                    // Mixes voice, step and letter, so successive hits get different noise while
                    // every rendering of the score sounds the same.
                    const auto seed =
                        static_cast<std::uint32_t>(vi * 7919u + h.step * 131u + h.instrument);
                    const auto sound =
                        renderDrum(h.instrument, drumGain(v, h.instrument) * h.accent, seed, rate);
                    const auto g = static_cast<float>(levels[static_cast<std::size_t>(h.step)]);
                    for (int p = 0; p < passes; ++p) {
                        place(target, sound, startOf(h.step) + p * loop, g);
                    }
                }
                // These buffers become layers without an echo; only what stands at the voice's own
                // place is fed to echoOf below.
                for (auto& [at, b] : placed) {
                    layers.push_back({std::move(b), at});
                }
            } else {
                const auto events = noteEvents(tokens);
                for (const NoteEvent& ev : events) {
                    const auto sound = renderNote(v, ev, framesPerStep, rate);
                    // The level is taken at the step where the note starts, so a note held through
                    // a crescendo keeps its first level.
                    const auto g = static_cast<float>(
                        copyGain * levels[static_cast<std::size_t>(ev.step)]);
                    for (int p = 0; p < passes; ++p) {
                        place(buf, sound, startOf(ev.step) + p * loop, g);
                    }
                }
            }
            const double echoSteps = v.get("echo", 0.0);
            const double wet = v.get("wet", 0.4);
            if (echoSteps > 0 && wet > 0.0) {
                auto echo =
                    echoOf(buf, static_cast<std::size_t>(std::llround(echoSteps * framesPerStep)),
                           v.get("fb", 0.35), circular);
                // Applied after the feedback has run, so wet changes how loud the echo is but not
                // how fast it fades.
                for (float& e : echo) {
                    e *= static_cast<float>(wet);
                }
                layers.push_back({std::move(echo), v.get("echopan", place_at)});
            }
            // Comes last because the move empties buf, which the echo still had to read.
            layers.push_back({std::move(buf), place_at});
        }
        return layers;
    };
    std::vector<std::future<std::vector<Layer>>> voices;
    for (std::size_t vi = 0; vi < score.voices.size(); ++vi) {
        // The tasks hold references to locals of render. That works because futures from
        // std::async wait for their task when destroyed, so none outlives this function even if
        // one of them throws.
        voices.push_back(std::async(std::launch::async, renderVoice, vi));
    }
    for (std::size_t vi = 0; vi < score.voices.size(); ++vi) {
        // Adding in voice order keeps the float rounding, and so the output, the same whichever
        // task ends first. get() also rethrows what a task threw.
        for (const Layer& layer : voices[vi].get()) {
            const auto [gl, gr] = panGains(layer.pan);
            for (std::size_t i = 0; i < length; ++i) {
                mix.left[i] += layer.buf[i] * gl;
                mix.right[i] += layer.buf[i] * gr;
            }
        }
    }
    return mix;
}

} // namespace

// Works line by line, so order matters: a voice must be declared before a pattern uses it, and
// steps and beats must stand before the voice lines they measure.
Score parseScore(const std::string& text) {
    Score score;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::string currentPattern;
    while (std::getline(in, line)) {
        ++lineNo;
        // '#' opens a comment only at the start of a word: in a note it is a sharp.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' &&
                (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                // "c#4" stays whole, while everything from a "#" at the start of a word is
                // dropped.
                line.erase(i);
                break;
            }
        }
        auto words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        const std::string& key = words[0];
        if (key == "tempo" && words.size() == 2) {
            score.tempo = std::stod(words[1]);
            if (score.tempo <= 0) {
                fail(lineNo, "tempo must be positive");
            }
        } else if (key == "steps" && words.size() == 2) {
            score.stepsPerBeat = std::stoi(words[1]);
            if (score.stepsPerBeat <= 0) {
                fail(lineNo, "steps must be positive");
            }
        } else if (key == "beats" && words.size() == 2) {
            score.beatsPerBar = std::stoi(words[1]);
            if (score.beatsPerBar <= 0) {
                fail(lineNo, "beats must be positive");
            }
        } else if (key == "swing" && words.size() == 2) {
            score.swing = std::stod(words[1]);
        } else if (key == "voice" && words.size() >= 3) {
            VoiceSpec v;
            v.name = words[1];
            v.type = words[2];
            static const std::vector<std::string> types{"pulse", "triangle", "saw", "fm", "drums"};
            if (std::find(types.begin(), types.end(), v.type) == types.end()) {
                fail(lineNo, "unknown voice type " + v.type);
            }
            for (std::size_t i = 3; i < words.size(); ++i) {
                const auto eq = words[i].find('=');
                if (eq == std::string::npos) {
                    fail(lineNo, "expected key=value, got " + words[i]);
                }
                try {
                    // If a key is given twice on the line, the later value wins.
                    v.params[words[i].substr(0, eq)] = std::stod(words[i].substr(eq + 1));
                } catch (const std::exception&) {
                    fail(lineNo, "bad number in " + words[i]);
                }
            }
            score.voices.push_back(v);
        } else if (key == "pattern" && words.size() >= 2) {
            currentPattern = words[1];
            // Creates the pattern even if no voice line follows, so the song may name it; it then
            // lasts one silent step. Naming a pattern again reopens it and adds to its voices.
            score.patterns[currentPattern];
            // A negative `to` means it wasn't given and the level stays flat: "gain=0.5" holds 0.5
            // throughout, while "to=0.5" alone goes from 1.0 to 0.5.
            double from = 1.0, to = -1.0;
            for (std::size_t i = 2; i < words.size(); ++i) {
                const auto eq = words[i].find('=');
                // A word without "=" gets an empty key and fails the next test, so the number is
                // only read when there is one to look for.
                const std::string k = eq == std::string::npos ? "" : words[i].substr(0, eq);
                if (k != "gain" && k != "to") {
                    fail(lineNo, "expected gain= or to=, got " + words[i]);
                }
                try {
                    (k == "gain" ? from : to) = std::stod(words[i].substr(eq + 1));
                } catch (const std::exception&) {
                    fail(lineNo, "bad number in " + words[i]);
                }
            }
            score.patternGain[currentPattern] = {from, to < 0.0 ? from : to};
        } else if (key == "mix") {
            if (currentPattern.empty()) {
                fail(lineNo, "mix outside a pattern");
            }
            for (std::size_t i = 1; i < words.size(); ++i) {
                const auto eq = words[i].find('=');
                if (eq == std::string::npos) {
                    fail(lineNo, "expected VOICE=level, got " + words[i]);
                }
                const std::string voice = words[i].substr(0, eq);
                // Only voices declared above this line are known; a misspelt name would otherwise
                // be ignored without a word.
                if (std::none_of(score.voices.begin(), score.voices.end(),
                                 [&](const VoiceSpec& v) { return v.name == voice; })) {
                    fail(lineNo, "unknown voice " + voice);
                }
                try {
                    score.patternMix[currentPattern][voice] = std::stod(words[i].substr(eq + 1));
                } catch (const std::exception&) {
                    fail(lineNo, "bad number in " + words[i]);
                }
            }
        } else if (key == "song") {
            // A later song line replaces an earlier one. The names are checked after the last
            // line, so the song may stand above its patterns.
            score.song.assign(words.begin() + 1, words.end());
        } else if (key.back() == ':') {
            if (currentPattern.empty()) {
                fail(lineNo, "voice line outside a pattern");
            }
            const std::string voice = key.substr(0, key.size() - 1);
            auto vit = std::find_if(score.voices.begin(), score.voices.end(),
                                    [&](const VoiceSpec& v) { return v.name == voice; });
            if (vit == score.voices.end()) {
                fail(lineNo, "unknown voice " + voice);
            }
            // Tokens are appended, so several lines for one voice in a pattern follow one another
            // in time.
            auto& tokens = score.patterns[currentPattern][voice];
            std::size_t count = 0;
            for (std::size_t i = 1; i < words.size(); ++i) {
                // Bar lines are for the reader alone: they aren't counted, stored or checked for
                // position.
                count += words[i] != "|";
            }
            // Every line is whole bars: a step too many or too few would shift the whole voice.
            const auto bar = static_cast<std::size_t>(score.beatsPerBar * score.stepsPerBeat);
            // With 4 beats of 4 steps, 16 or 32 tokens pass and 15 fail. An empty voice line fails
            // too.
            if (count == 0 || count % bar != 0) {
                fail(lineNo, std::to_string(count) + " steps: not a whole number of bars of " +
                                 std::to_string(bar));
            }
            for (std::size_t i = 1; i < words.size(); ++i) {
                const std::string& t = words[i];
                if (t == "|") {
                    continue;
                }
                if (vit->type == "drums") {
                    if (!validDrums(t)) {
                        fail(lineNo, "bad drum token " + t);
                    }
                } else if (t != "." && t != "-") {
                    NoteEvent ev;
                    // The parsed note is thrown away and only the text is stored. noteEvents
                    // parses it again without looking at the result, so both must use the same
                    // parser.
                    if (!parseNote(t, ev)) {
                        fail(lineNo, "bad note " + t);
                    }
                }
                tokens.push_back(t);
            }
        } else {
            fail(lineNo, "cannot read: " + line);
        }
    }
    if (score.song.empty()) {
        // Here lineNo is that of the last line read, since no single line is to blame.
        fail(lineNo, "no song line");
    }
    for (const std::string& name : score.song) {
        if (!score.patterns.count(name)) {
            fail(lineNo, "song names unknown pattern " + name);
        }
    }
    return score;
}

// Counts a pattern each time the song names it and equals the number of tokens flattenVoice
// returns.
int songSteps(const Score& score) {
    int total = 0;
    for (const std::string& name : score.song) {
        std::size_t len = 1;
        for (const auto& [v, tokens] : score.patterns.at(name)) {
            len = std::max(len, tokens.size());
        }
        total += static_cast<int>(len);
    }
    return total;
}

std::size_t loopFrames(const Score& score, int rate) {
    const double framesPerStep = rate * 60.0 / (score.tempo * score.stepsPerBeat);
    // Rounds once for the whole song, not per step: 33 steps of 5512.5 frames make 181913. The
    // step size must be the same formula as in render, or notes and loop length would drift apart.
    return static_cast<std::size_t>(std::llround(songSteps(score) * framesPerStep));
}

// Tails and echoes that run past the end are folded into the start, so the sound can repeat
// without a gap.
Sound renderLoop(const Score& score, int rate) {
    return render(score, rate, true, 1);
}

Sound renderStraight(const Score& score, int rate, int repeats) {
    // Fewer than one repeat counts as one.
    return render(score, rate, false, std::max(repeats, 1));
}

} // namespace content::sound
