/*
 * Turns a clip name into a kind of sound, then computes that sound one sample at a time from the
 * clip time alone. classify_clip picks the kind by keyword, and synth_sample hands the time to the
 * matching generator, which adds up sine waves shaped by decays or ramps. No state is kept between
 * calls, so samples can be asked for in any order, and repetition comes from wrapping the time
 * inside a generator. The two music kinds share one sequencer, song, and differ only in their
 * constant Song tables.
 */
#include "desktop/synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace desktop {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kHalfTurn = kTau / 2;

struct Keyword {
    std::string_view word;
    ClipKind kind;
};

// Order decides when a name holds several words: "menu_click" is a Click because that row comes
// before "menu". The array size must equal the number of rows, since a spare slot would hold an
// empty word, which find() matches in every name.
constexpr std::array<Keyword, 22> kKeywords{{
    {"engine", ClipKind::Engine},   {"motor", ClipKind::Engine},    {"idle", ClipKind::Engine},
    {"rpm", ClipKind::Engine},      {"horn", ClipKind::Horn},       {"honk", ClipKind::Horn},
    {"click", ClipKind::Click},     {"button", ClipKind::Click},    {"tap", ClipKind::Click},
    {"beep", ClipKind::Beep},       {"indicator", ClipKind::Beep},  {"blink", ClipKind::Beep},
    {"tick", ClipKind::Beep},       {"alert", ClipKind::Beep},      {"menu", ClipKind::MenuMusic},
    {"title", ClipKind::MenuMusic}, {"main", ClipKind::MenuMusic},  {"music", ClipKind::GameMusic},
    {"bgm", ClipKind::GameMusic},   {"theme", ClipKind::GameMusic}, {"song", ClipKind::GameMusic},
    {"game", ClipKind::GameMusic},
}};
constexpr std::array<std::string_view, 2> kMoreGameMusic{"level", "drive"};

double sine(double hz, double t) {
    return std::sin(kTau * hz * t);
}

// Rises over `attack` and falls over `release` before `length` (no release when
// the clip loops or its length is unknown).
double envelope(double t, double attack, double length, double release, bool loop) {
    // Attack and release are combined by the smaller value, not multiplied, so a very short clip
    // never reaches full level: with attack 0.02, release 0.08 and length 0.05 the peak is 0.5, at
    // t = 0.01.
    double e = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (!loop && length > 0) e = std::min(e, std::max(0.0, (length - t) / release));
    return e;
}

// Deterministic noise in -1..1 from the sample index.
double noise(double t) {
    // Times within the same 1/48000 s share one value. The multiplications below rely on unsigned
    // wrap-around.
    auto n = static_cast<std::uint32_t>(static_cast<std::int64_t>(t * 48000.0));
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    // The divisor is half of the largest 32-bit value, so 0 maps to -1 and 4294967295 to 1.
    return static_cast<double>(n) / 2147483647.5 - 1.0;
}

double midi_hz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

float engine_loop(double t) {
    // A low four-stroke rumble: a fundamental with falling harmonics, its level
    // pulsing at half the firing rate.
    constexpr double f0 = 48.0;
    constexpr std::array<double, 6> amps{1.0, 0.65, 0.45, 0.3, 0.18, 0.1};
    double s = 0;
    for (std::size_t k = 0; k < amps.size(); ++k) {
        // The 0.7 step in phase keeps the harmonics from lining up, but it also makes the sum
        // nonzero at t = 0, which is why synth_sample ramps this sound in.
        s += amps[k] *
             std::sin(kTau * f0 * static_cast<double>(k + 1) * t + 0.7 * static_cast<double>(k));
    }
    // Swings between 0.56 and 1 at 24 Hz, so the whole waveform repeats every 1/24 s.
    const double pulse = 0.78 + 0.22 * sine(f0 / 2, t);
    return static_cast<float>(0.2 * s * pulse);
}

float horn(double t, double length, bool loop) {
    // Two notes a major third apart, as car horns pair them.
    double s = 0;
    for (const double hz : {370.0, 466.0}) {
        s += sine(hz, t) + 0.3 * sine(2 * hz, t) + 0.12 * sine(3 * hz, t);
    }
    return static_cast<float>(0.2 * s * envelope(t, 0.02, length, 0.08, loop));
}

float click(double t) {
    if (t > 0.05) return 0;
    const double tone = sine(1800, t) * std::exp(-t / 0.004);
    const double tick = noise(t) * std::exp(-t / 0.0015);
    // The half-millisecond ramp hides the jump at the start, where noise(0) is -1.
    return static_cast<float>(std::min(1.0, t / 0.0005) * (0.4 * tone + 0.15 * tick));
}

float beep(double t, double length, bool loop) {
    // An unplayably large period leaves a one-shot's time unwrapped. A loop of 0.2 s or less, or
    // of unknown length 0, beeps every 0.5 s instead.
    const double period = loop ? (length > 0.2 ? length : 0.5) : 1e9;
    const double u = std::fmod(t, period);
    // At 0.25 s both tones have completed whole cycles (220 and 440), so the cut falls on a zero
    // crossing.
    if (u > 0.25) return 0;
    const double e = std::min(1.0, u / 0.004) * std::exp(-u / 0.06);
    return static_cast<float>(0.3 * e * (sine(880, u) + 0.2 * sine(1760, u)));
}

// A plucked note: quick attack, exponential decay.
double pluck(double hz, double u, double decay, double brightness) {
    if (u < 0) return 0;
    const double e = std::min(1.0, u / 0.006) * std::exp(-u / decay);
    return e * (sine(hz, u) + brightness * sine(2 * hz, u) +
                0.5 * brightness * brightness * sine(3 * hz, u));
}

struct Song {
    double bpm;
    std::array<std::array<int, 3>, 4> chords;  // MIDI notes, one chord a bar
    std::array<int, 8> pattern;                // chord-tone index per eighth (3 = octave up)
    double brightness;
    bool beat;
};

// Menu: C, G, Am, F, calm. Game: Am, F, C, G, a little faster, with a soft beat.
constexpr Song kMenuSong{92,
                         {{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}},
                         {0, 1, 2, 3, 2, 1, 2, 1},
                         0.25,
                         false};
constexpr Song kGameSong{112,
                         {{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}},
                         {0, 2, 1, 3, 0, 2, 3, 2},
                         0.4,
                         true};

// The clip's length plays no part: the tune repeats after its own four bars, about 10.4 s at 92
// bpm and 8.6 s at 112.
float song(const Song& song, double t) {
    const double beat = 60.0 / song.bpm;
    const double eighth = beat / 2;
    const double bar = beat * 4;
    const double period = bar * 4;
    const double u = std::fmod(t, period);
    const int step = static_cast<int>(u / eighth);
    double s = 0;
    // The two notes before this one are still ringing.
    // Notes from before the clip began do not ring: the first pass starts silent,
    // later passes carry the last notes' tails across the loop point.
    const bool first_pass = t < period;
    for (int back = 0; back < 3; ++back) {
        const int n = step - back;
        if (first_pass && n < 0) continue;
        // In C++ the remainder of a negative number is negative, hence the second step: n = -1
        // becomes 31, the last eighth of the four bars. The age passed to pluck still uses the
        // unwrapped n, so that note's tail carries on across the loop point.
        const int wrapped = (n % 32 + 32) % 32;
        const auto& chord = song.chords[static_cast<std::size_t>(wrapped / 8)];
        const int tone = song.pattern[static_cast<std::size_t>(wrapped % 8)];
        const int midi = tone == 3 ? chord[0] + 12 : chord[static_cast<std::size_t>(tone)];
        s += 0.22 * pluck(midi_hz(midi + 12), u - n * eighth, 0.32, song.brightness);
    }
    // A pad of the bar's chord, swelling in and out, and a bass note on every beat.
    const int bar_index = static_cast<int>(u / bar);
    const double in_bar = (u - bar_index * bar) / bar;
    // Zero at both ends of the bar, which hides the change of chord and the phase jump where u
    // wraps.
    const double swell = std::sin(kHalfTurn * in_bar);
    const auto& chord = song.chords[static_cast<std::size_t>(bar_index)];
    for (const int midi : chord) s += 0.05 * swell * sine(midi_hz(midi), u);
    const int beat_index = static_cast<int>(u / beat);
    for (int back = 0; back < 2; ++back) {
        const int b = beat_index - back;
        if (first_pass && b < 0) continue;
        const int wrapped = (b % 16 + 16) % 16;
        const double since = u - b * beat;
        const int root = song.chords[static_cast<std::size_t>(wrapped / 4)][0] - 24;
        s += 0.16 * pluck(midi_hz(root), since, 0.35, 0.1);
        // Only the first and third beats of a bar get the drum. By 0.3 s its decay is down to
        // about 4%, so little is lost at the cut.
        if (song.beat && wrapped % 2 == 0 && since >= 0 && since < 0.3) {
            // The multiplier falls from 110 towards 45, giving the thump its downward sweep.
            const double sweep = 45 + 65 * std::exp(-since / 0.03);
            s += 0.25 * std::min(1.0, since / 0.002) * std::exp(-since / 0.09) *
                 std::sin(kTau * sweep * since);
        }
    }
    return static_cast<float>(s);
}

float chime(double t, double length, bool loop) {
    // Loops shorter than a second are stretched to one, by when the decay has fallen to about 8%.
    const double period = loop ? std::max(length, 1.0) : 1e9;
    const double u = std::fmod(t, period);
    const double e = std::min(1.0, u / 0.01) * std::exp(-u / 0.4);
    return static_cast<float>(0.2 * e * (sine(660, u) + 0.3 * sine(990, u)));
}

}  // namespace

ClipKind classify_clip(std::string_view clip_name) {
    std::string name(clip_name);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Keyword& k : kKeywords) {
        if (name.find(k.word) != std::string::npos) return k.kind;
    }
    for (const std::string_view word : kMoreGameMusic) {
        if (name.find(word) != std::string::npos) return ClipKind::GameMusic;
    }
    return ClipKind::Chime;
}

std::string_view clip_kind_name(ClipKind kind) {
    switch (kind) {
        case ClipKind::Engine:
            return "engine";
        case ClipKind::Horn:
            return "horn";
        case ClipKind::Click:
            return "click";
        case ClipKind::Beep:
            return "beep";
        case ClipKind::MenuMusic:
            return "menu music";
        case ClipKind::GameMusic:
            return "game music";
        case ClipKind::Chime:
            return "chime";
    }
    return "chime";
}

// For looping sounds t should keep counting up rather than restart at each pass: song() compares
// it with its period to know whether earlier notes may still ring, and a restart would replay the
// engine's 0.02 s fade-in.
float synth_sample(ClipKind kind, double t, double length, bool loop) {
    if (t < 0) return 0;
    switch (kind) {
        case ClipKind::Engine:
            return engine_loop(t) * static_cast<float>(std::min(1.0, t / 0.02));
        case ClipKind::Horn:
            return horn(t, length, loop);
        case ClipKind::Click:
            return click(t);
        case ClipKind::Beep:
            return beep(t, length, loop);
        case ClipKind::MenuMusic:
            return song(kMenuSong, t);
        case ClipKind::GameMusic:
            return song(kGameSong, t);
        case ClipKind::Chime:
            return chime(t, length, loop);
    }
    return 0;
}

}  // namespace desktop
