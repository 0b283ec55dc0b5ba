// The street: the traffic's engines, the ambience of a place, passengers at a
// stop, the toll plaza's barrier and the crossing's beeper.

#include <cmath>

#include "content/sounds/recipes.h"
#include "content/sounds/sound_names.h"
#include "content/sounds/synth_kit.h"

namespace content::sound {

namespace {

using engine::SoundRecipe;

// A small petrol four at 2000 rpm: two firings a turn, smoother and brighter
// than the bus's diesel.
SoundRecipe car_engine() {
    SoundRecipe r;
    r.seconds = 0.6;
    r.gain = 0.35f;
    r.layers = {[](std::span<float> out, double rate) {
        render_loop(out, seconds_of(0.05, rate), [&](std::span<float> s) {
            Noise noise(0xca4u);
            Resonator exhaust(320, 1.5, rate);
            const double firing_hz = 2000.0 / 60.0 * 2.0;
            for (std::size_t i = 0; i < s.size(); ++i) {
                const double t = static_cast<double>(i) / rate;
                double tone = 0;
                for (int h = 1; h <= 14; ++h) tone += std::sin(kTau * h * firing_hz * t + h) / h;
                s[i] = static_cast<float>(0.5 * tone) + 0.8f * exhaust(noise.next());
            }
        });
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

// A city from a little way off: the low roar of traffic that swells and ebbs,
// and now and then a car passing a street away.
SoundRecipe city_ambience() {
    SoundRecipe r;
    r.seconds = 12.0;
    r.gain = 0.15f;
    r.layers = {[](std::span<float> out, double rate) {
        render_loop(out, seconds_of(0.5, rate), [&](std::span<float> s) {
            Noise noise(0xc17eu);
            LowPass roar(250, rate);
            LowPass roar2(500, rate);
            // A street away, a car is mostly its low roar: the buildings take the rest.
            Resonator pass(500, 1.2, rate);
            LowPass distance(900, rate);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const double t = static_cast<double>(i) / rate;
                const double swell = 0.75 + 0.25 * std::sin(kTau * t / 6.0);
                const float n = noise.next();
                const float passing = hann(std::fmod(t, 4.0) - 0.7, 2.6) * 0.5f;
                s[i] = static_cast<float>(swell) * roar2(roar(n)) * 3.0f +
                       passing * distance(pass(n)) * 2.0f;
            }
        });
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

// The countryside: wind in gusts and a few birds.
SoundRecipe country_ambience() {
    SoundRecipe r;
    r.seconds = 12.0;
    r.gain = 0.15f;
    r.layers = {[](std::span<float> out, double rate) {
        render_loop(out, seconds_of(0.5, rate), [&](std::span<float> s) {
            Noise noise(0xb12du);
            Resonator wind(420, 0.7, rate);
            struct Chirp {
                double at, hz, sweep;
            };
            const Chirp chirps[] = {{0.8, 3600, 900},   {1.0, 3900, 700},    {3.1, 4400, -800},
                                    {3.3, 4200, -600},  {3.5, 4500, -900},   {6.2, 3300, 1200},
                                    {8.7, 5000, -1200}, {8.85, 4800, -1000}, {10.4, 3700, 600}};
            for (std::size_t i = 0; i < s.size(); ++i) {
                const double t = static_cast<double>(i) / rate;
                const double gust =
                    0.55 + 0.45 * std::sin(kTau * t / 12.0) * std::sin(kTau * t / 5.0);
                float birds = 0;
                for (const Chirp& c : chirps) {
                    const double u = t - c.at;
                    if (u < 0 || u >= 0.12) continue;
                    birds +=
                        hann(u, 0.12) *
                        static_cast<float>(std::sin(kTau * (c.hz * u + c.sweep * u * u / 0.24)));
                }
                s[i] = static_cast<float>(gust) * wind(noise.next()) * 1.4f + 0.25f * birds;
            }
        });
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

// Shoes on a pavement and the bus's steps, about two a second from a few
// people, for as long as a stop's boarding takes, thinning out at its end.
SoundRecipe footsteps() {
    SoundRecipe r;
    r.seconds = 8.0;
    r.gain = 0.4f;
    r.layers = {[](std::span<float> out, double rate) {
        Noise noise(0xf007u);
        Resonator heel(700, 2, rate);
        const double steps[] = {0.1, 0.55, 0.9, 1.3,  1.62, 2.05, 2.4,  2.85, 3.2, 3.6,
                                4.0, 4.45, 4.8, 5.25, 5.7,  6.1,  6.65, 7.1,  7.55};
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            float e = 0;
            for (const double at : steps) {
                const double u = t - at;
                if (u >= 0 && u < 0.09)
                    e += static_cast<float>(std::min(1.0, u / 0.002) * std::exp(-u / 0.018));
            }
            out[i] = heel(noise.next() * e) * envelope(t, 0, 2.0, 8.0);
        }
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

// A few people talking as they board: voiced syllables at changing pitches through two
// vowel formants. No words, only the sound of a queue chatting.
SoundRecipe voices() {
    SoundRecipe r;
    r.seconds = 8.0;
    r.gain = 0.25f;
    r.layers = {[](std::span<float> out, double rate) {
        Noise noise(0x70cau);
        Resonator f1(600, 5, rate);
        Resonator f2(1500, 6, rate);
        Resonator f1b(400, 5, rate);
        Resonator f2b(2100, 6, rate);
        double phase_a = 0, phase_b = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double a_hz = 125 + 25 * std::sin(kTau * t * 0.7);
            const double b_hz = 215 + 35 * std::sin(kTau * t * 0.45 + 1);
            phase_a += a_hz / rate;
            phase_b += b_hz / rate;
            const float pulse_a = static_cast<float>(phase_a - std::floor(phase_a)) - 0.5f;
            const float pulse_b = static_cast<float>(phase_b - std::floor(phase_b)) - 0.5f;
            const float syll_a =
                hann(std::fmod(t, 0.23), 0.19) * (std::fmod(t, 2.6) < 1.7 ? 1.0f : 0.0f);
            const float syll_b = hann(std::fmod(t + 0.1, 0.29), 0.22) *
                                 (std::fmod(t + 1.1, 3.0) < 1.6 ? 1.0f : 0.0f);
            const float breath = 0.05f * noise.next();
            out[i] = syll_a * (f1(pulse_a + breath) + 0.6f * f2(pulse_a)) +
                     syll_b * (f1b(pulse_b + breath) + 0.6f * f2b(pulse_b));
            out[i] *= envelope(t, 0.05, 2.0, 8.0);
        }
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

// A barrier arm lifting: the motor's whine rising, then the arm's clunk at the top.
SoundRecipe barrier() {
    SoundRecipe r;
    r.seconds = 1.6;
    r.gain = 0.45f;
    r.layers = {[](std::span<float> out, double rate) {
        Noise noise(0xba44u);
        Resonator clunk(160, 3, rate);
        double phase = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            phase += kTau * (380 + 140 * std::min(1.0, t / 1.1)) / rate;
            const float whine =
                hann(t, 1.25) * static_cast<float>(std::sin(phase) + 0.4 * std::sin(2 * phase) +
                                                   0.2 * std::sin(3 * phase));
            const double since = t - 1.2;
            const float knock = since >= 0 ? static_cast<float>(std::exp(-since / 0.05)) *
                                                 clunk(noise.next()) * 6.0f
                                           : 0.0f;
            out[i] = (0.4f * whine + knock) * envelope(t, 0.005, 0.15, 1.6);
        }
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

// A crossing's "walk now" beeper: short high pips, four a second.
SoundRecipe pedestrian_beep() {
    SoundRecipe r;
    r.seconds = 1.0;
    r.gain = 0.35f;
    r.layers = {[](std::span<float> out, double rate) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double u = std::fmod(t, 0.25);
            out[i] = envelope(u, 0.003, 0.01, 0.06) * (sine(2500, u) + 0.2f * sine(5000, u));
        }
        normalise(out, 0.8f);
    }};
    return r;
}

}  // namespace

void add_street_sounds(engine::SoundLibrary& library) {
    library.add(std::string(kCarEngine), car_engine());
    library.add(std::string(kCityAmbience), city_ambience());
    library.add(std::string(kCountryAmbience), country_ambience());
    library.add(std::string(kFootsteps), footsteps());
    library.add(std::string(kVoices), voices());
    library.add(std::string(kBarrier), barrier());
    library.add(std::string(kPedestrianBeep), pedestrian_beep());
}

}  // namespace content::sound
