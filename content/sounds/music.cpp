// The music, made of plucked notes over a pad and a bass, and the interface's
// little sounds. Each song is four bars of four chords, looped.

#include <array>
#include <cmath>

#include "content/sounds/recipes.h"
#include "content/sounds/sound_names.h"
#include "content/sounds/synth_kit.h"

namespace content::sound {

namespace {

using engine::SoundRecipe;

// A plucked note: quick attack, exponential decay, a few partials.
double pluck(double hz, double u, double decay, double brightness) {
    // A note that has not begun is silent. The fanfare relies on this, as it asks for all four
    // notes from its first sample.
    if (u < 0) return 0;
    // The 6 ms ramp starts the note from zero, so it does not click; at 3 ms it stands at half.
    const double e = std::min(1.0, u / 0.006) * std::exp(-u / decay);
    return e * (std::sin(kTau * hz * u) + brightness * std::sin(kTau * 2 * hz * u) +
                0.5 * brightness * brightness * std::sin(kTau * 3 * hz * u));
}

// A tune as data: 4 chords of 8 eighths make 32 steps, and the pattern repeats in each bar.
// Pattern entries must stay within 0 to 3, since they index the chord unchecked. The tempo is a
// divisor and must be above zero.
struct Song {
    double bpm;
    // The first note of each chord also serves as the bass note and as the one raised for pattern
    // entry 3.
    std::array<std::array<int, 3>, 4> chords;  // MIDI notes, one chord a bar
    std::array<int, 8> pattern;                // chord-tone index per eighth (3 = octave up)
    double brightness;
    bool beat;
};

constexpr Song kMenuSong{92,
                         {{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}},
                         {0, 1, 2, 3, 2, 1, 2, 1},
                         0.25,
                         false};
constexpr Song kDriveSong{112,
                          {{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}},
                          {0, 2, 1, 3, 0, 2, 3, 2},
                          0.4,
                          true};
constexpr Song kRoadSong{100,
                         {{{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}},
                         {0, 1, 3, 1, 2, 1, 3, 2},
                         0.35,
                         true};

// Four bars of four beats: 16 beats at 100 bpm last 9.6 s. The recipe's length comes from here
// too, so the loop ends exactly on a bar line.
double song_period(const Song& song) {
    return 16 * 60.0 / song.bpm;
}

// The loop's notes wrap around: those of the last bar still ring at its start.
float song_sample(const Song& song, double t) {
    const double beat = 60.0 / song.bpm;
    const double eighth = beat / 2;
    const double bar = beat * 4;
    const int step = static_cast<int>(t / eighth);
    double s = 0;
    // Sums the current eighth and the three before it. A note is dropped once four eighths old: at
    // 100 bpm that is 1.2 s, when its decay has left about 2 per cent.
    for (int back = 0; back < 4; ++back) {
        const int n = step - back;
        // The remainder of a negative number is negative in C++, hence the added 32: step -1
        // becomes 31, the last eighth. Only the note lookup wraps; the age below uses the
        // unwrapped step.
        const int wrapped = (n % 32 + 32) % 32;
        const auto& chord = song.chords[static_cast<std::size_t>(wrapped / 8)];
        const int tone = song.pattern[static_cast<std::size_t>(wrapped % 8)];
        const int midi = tone == 3 ? chord[0] + 12 : chord[static_cast<std::size_t>(tone)];
        // Plucks sound an octave above the written chord: 60, 64, 67 with pattern 0, 1, 2, 3 gives
        // 72, 76, 79, 84.
        s += 0.22 * pluck(midi_hz(midi + 12), t - n * eighth, 0.32, song.brightness);
    }
    const int bar_index = static_cast<int>(t / bar) % 4;
    const double in_bar = std::fmod(t, bar) / bar;
    // The pad fades to nothing at each bar line. Its sines need not fit the bar or the loop,
    // because chord changes and the loop's seam fall where it is silent.
    const double swell = std::sin(std::numbers::pi * in_bar);
    for (const int midi : song.chords[static_cast<std::size_t>(bar_index)]) {
        s += 0.05 * swell * std::sin(kTau * midi_hz(midi) * t);
    }
    const int beat_index = static_cast<int>(t / beat);
    // The bass plays one note a beat, two octaves below the chord's first note, and the previous
    // beat's note is still ringing under the current one.
    for (int back = 0; back < 2; ++back) {
        const int b = beat_index - back;
        const int wrapped = (b % 16 + 16) % 16;
        const double since = t - b * beat;
        const int root = song.chords[static_cast<std::size_t>(wrapped / 4)][0] - 24;
        s += 0.16 * pluck(midi_hz(root), since, 0.35, 0.1);
        // The drum falls on the first and third beats of a bar. It is cut at 0.3 s, when its
        // envelope is down to about 4 per cent.
        if (song.beat && wrapped % 2 == 0 && since >= 0 && since < 0.3) {
            // Starts at 110 Hz and falls towards 45, which gives the thud its drop in pitch.
            const double sweep = 45 + 65 * std::exp(-since / 0.03);
            s += 0.25 * std::min(1.0, since / 0.002) * std::exp(-since / 0.09) *
                 std::sin(kTau * sweep * since);
        }
    }
    return static_cast<float>(s);
}

SoundRecipe song(const Song& s) {
    SoundRecipe r;
    r.group = engine::SoundGroup::Music;
    r.seconds = song_period(s);
    r.gain = 0.35f;
    r.release_seconds = 0.4;
    r.layers = {[s](std::span<float> out, double rate) {
        // The first pass would start with the tails of notes from before it:
        // the loop is rendered from its second pass, which has them.
        const double period = song_period(s);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The first sample is on step 32, which wraps to step 0 and looks back to 31, 30 and
            // 29, the notes that end the loop.
            out[i] = song_sample(s, period + static_cast<double>(i) / rate);
        }
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

// A short fanfare that rises to a held chord: the end of a level.
SoundRecipe fanfare(std::array<int, 4> notes, double seconds) {
    SoundRecipe r;
    r.group = engine::SoundGroup::Music;
    r.seconds = seconds;
    r.gain = 0.55f;
    r.ducks_music = false;
    // Captured by copy, because the layer is returned inside the recipe and outlives these
    // parameters.
    r.layers = {[notes, seconds](std::span<float> out, double rate) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            double s = 0;
            for (std::size_t k = 0; k < notes.size(); ++k) {
                // Notes enter 0.14 s apart, at 0, 0.14, 0.28 and 0.42 s, and ring on over each
                // other to form the chord.
                s += pluck(midi_hz(notes[k]), t - 0.14 * static_cast<double>(k), 0.6, 0.35);
            }
            out[i] = static_cast<float>(s) * envelope(t, 0, 0.3, seconds);
        }
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

SoundRecipe click() {
    SoundRecipe r;
    r.seconds = 0.06;
    r.gain = 0.45f;
    r.layers = {[](std::span<float> out, double rate) {
        Noise noise(0xc11cu);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double tone = std::sin(kTau * 1800 * t) * std::exp(-t / 0.004);
            const double tick = noise.next() * std::exp(-t / 0.0015);
            // The half-millisecond ramp is needed for the noise, which would otherwise start at
            // full strength on the first sample.
            out[i] = static_cast<float>(std::min(1.0, t / 0.0005) * (0.8 * tone + 0.3 * tick)) *
                     envelope(t, 0, 0.01, 0.06);
        }
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

SoundRecipe beep() {
    SoundRecipe r;
    r.seconds = 0.3;
    r.gain = 0.4f;
    r.ducks_music = true;
    r.layers = {[](std::span<float> out, double rate) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            out[i] = envelope(t, 0.004, 0.12, 0.3) * static_cast<float>(std::exp(-t / 0.12)) *
                     (sine(880, t) + 0.2f * sine(1760, t));
        }
        normalise(out, 0.8f);
    }};
    return r;
}

// Air moving past: noise swept up and back down through a band.
SoundRecipe swoosh() {
    SoundRecipe r;
    r.seconds = 0.4;
    r.gain = 0.35f;
    r.layers = {[](std::span<float> out, double rate) {
        Noise noise(0x5a05u);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            out[i] = noise.next() * hann(t, 0.4);
        }
        // The cutoff stays at 1500 Hz throughout; the rise and fall come from the loudness window
        // above. Both filters carry state from sample to sample, so the buffer must be run through
        // in order.
        LowPass a(1500, rate), b(1500, rate);
        for (float& s : out) s = b(a(s));
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

}  // namespace

// Seven names share three songs and two fanfares. The menu song and the road song each go by two
// names, so editing either changes both of its clips.
void add_music(engine::SoundLibrary& library) {
    library.add(std::string(kMenu), song(kMenuSong));
    library.add(std::string(kMenuSound), song(kMenuSong));
    library.add(std::string(kGame), song(kDriveSong));
    library.add(std::string(kGame1), song(kRoadSong));
    library.add(std::string(kMusic), song(kRoadSong));
    library.add(std::string(kTheme), fanfare({60, 64, 67, 72}, 2.4));
    library.add(std::string(kChime), fanfare({67, 72, 76, 79}, 1.8));
}

void add_interface_sounds(engine::SoundLibrary& library) {
    library.add(std::string(kClick), click());
    library.add(std::string(kBeep), beep());
    library.add(std::string(kSwoosh), swoosh());
}

}  // namespace content::sound
