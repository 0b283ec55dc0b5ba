// The bus: its diesel, the air brake and doors, the indicator relay, the horn,
// the reverse beeper, the tyres on the road and a knock at a kerb.

#include <array>
#include <cmath>

#include "content/sounds/recipes.h"
#include "content/sounds/sound_names.h"
#include "content/sounds/synth_kit.h"

namespace content::sound {

namespace {

using engine::SoundRecipe;

// A six-cylinder diesel at kEngineBaseRpm, one cam cycle (two turns) repeated.
// Its tone is the firing rate's harmonic series with the crank's half orders
// from cylinders that do not fire quite alike; each firing adds a burst of
// combustion noise, rung through the block's resonances: the clatter above
// 2 kHz that makes it a diesel. Under load the bursts are harder and the upper
// harmonics stronger.
void render_engine(std::span<float> out, double rate, double load) {
    const double firing_hz = kEngineBaseRpm / 60.0 * kEngineFiringsPerTurn;
    const double turn_hz = kEngineBaseRpm / 60.0;
    const std::size_t cycle = seconds_of(2.0 / turn_hz, rate);
    std::vector<float> tone(cycle);
    for (std::size_t i = 0; i < cycle; ++i) {
        const double t = static_cast<double>(i) / rate;
        double s = 0;
        for (int h = 1; h <= 40; ++h) {
            const double lift = h <= 3 ? 1.0 : 0.45 + 0.55 * load;
            s += lift * std::pow(h, -0.85) * std::sin(kTau * h * firing_hz * t + 0.37 * h * h);
        }
        // Half orders: the cam's and the crank's, between the firing harmonics.
        for (int h = 1; h <= 12; ++h) {
            if (h % 6 == 0) continue;
            s += 0.22 / h * std::sin(kTau * h * turn_hz / 2 * t + 1.3 * h);
        }
        tone[i] = static_cast<float>(s);
    }
    const std::array<float, 6> cylinder{1.0f, 0.82f, 0.94f, 0.77f, 0.9f, 0.86f};
    render_loop(out, seconds_of(0.06, rate), [&](std::span<float> s) {
        Noise noise(0xd1e5e1u);
        Resonator knock(2700, 1.4, rate);
        Resonator block(650, 1.1, rate);
        Resonator high(5200, 2.0, rate);
        LowPass rumble(90, rate);
        const double firing = 1.0 / firing_hz;
        const double decay = 0.0022 + 0.0018 * (1 - load);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const auto k = static_cast<long>(t / firing);
            const double since = t - static_cast<double>(k) * firing;
            // A knock is sharp, but over a few samples: one sample would be a click.
            const float burst =
                static_cast<float>(std::min(1.0, since / 0.0004) * std::exp(-since / decay)) *
                cylinder[static_cast<std::size_t>(k % 6)];
            const float n = noise.next();
            const float clatter = knock(n * burst) * (0.9f + 1.6f * static_cast<float>(load)) +
                                  0.5f * high(n * burst) +
                                  block(n * burst) * (1.2f + 0.8f * static_cast<float>(load));
            s[i] = 0.3f * tone[i % cycle] + 0.55f * clatter + 1.5f * rumble(n);
        }
    });
    remove_dc(out);
    normalise(out, 0.9f);
}

SoundRecipe engine_loop() {
    SoundRecipe r;
    r.seconds = 1.2;
    r.gain = 0.42f;
    r.ducks_music = true;
    r.release_seconds = 0.25;
    r.layers = {[](std::span<float> out, double rate) { render_engine(out, rate, 0.0); },
                [](std::span<float> out, double rate) { render_engine(out, rate, 1.0); }};
    return r;
}

// The starter's whine and the engine catching, settling to idle.
SoundRecipe engine_start() {
    SoundRecipe r;
    r.seconds = 1.5;
    r.gain = 0.5f;
    r.layers = {[](std::span<float> out, double rate) {
        Noise noise(0x5747u);
        Resonator crank(180, 3, rate);
        double phase = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double hz = t < 0.6 ? 9 + 6 * t : 35 - 8 * std::min(1.0, (t - 0.6) / 0.5);
            phase += kTau * hz / rate;
            const double firing = std::pow(0.5 + 0.5 * std::sin(phase), 6.0);
            const float starter = 0.25f * sine(320 + 60 * t, t) * (t < 0.7 ? 1.0f : 0.0f);
            out[i] = envelope(t, 0.02, 0.3, 1.5) *
                     (starter + crank(noise.next()) * static_cast<float>(firing) * 4.0f +
                      0.6f * static_cast<float>(firing) * sine(hz * 3, t));
        }
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

// An air horn: two reeds a minor third apart, buzzing as saw waves, through
// the trumpet's formants. Integer frequencies close a one-second loop exactly;
// the filters run a second first so that only their steady sound is kept.
SoundRecipe horn() {
    SoundRecipe r;
    r.seconds = 1.0;
    r.gain = 1.0f;
    r.ducks_music = true;
    r.release_seconds = 0.09;
    r.layers = {[](std::span<float> out, double rate) {
        Resonator mouth(1100, 1.3, rate);
        Resonator bell(2400, 2.0, rate);
        HighPass thin(180, rate);
        LowPass round(3500, rate);
        LowPass round2(4500, rate);
        const std::size_t warm = out.size();
        for (std::size_t i = 0; i < warm + out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const float reeds = saw(311, t, 24) + 0.85f * saw(370, t, 20);
            // Overblown, the reeds buzz nearly square: loud for its peak.
            const float buzz =
                std::tanh(1.6f * thin(reeds + 2.2f * mouth(reeds) + 1.3f * bell(reeds)));
            // ...but a horn's edges are soft: no step a loudspeaker would click on.
            const float s = round2(round(buzz));
            if (i >= warm) out[i - warm] = s;
        }
        remove_dc(out);
        normalise(out, 0.95f);
    }};
    return r;
}

// Compressed air let out: a sharp burst that trails off, all hiss and no tone.
SoundRecipe air_brake() {
    SoundRecipe r;
    r.seconds = 1.3;
    r.gain = 0.6f;
    r.ducks_music = true;
    r.layers = {[](std::span<float> out, double rate) {
        Noise noise(0xa1b2u);
        HighPass air(1800, rate);
        Resonator valve(4300, 1.5, rate);
        LowPass pipe(9000, rate);  // the valve's pipe takes the very top off
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const float level = static_cast<float>(0.35 + 0.65 * std::exp(-t / 0.18)) *
                                envelope(t, 0.006, 0.6, 1.3);
            const float n = air(noise.next());
            out[i] = level * pipe(0.7f * n + 1.2f * valve(n));
        }
        remove_dc(out);
        normalise(out, 0.9f);
    }};
    return r;
}

// A pneumatic door: the cylinder's hiss, then the leaves meeting their stop.
void render_door(std::span<float> out, double rate, double thump_at, double thump_hz,
                 std::uint32_t seed) {
    Noise noise(seed);
    HighPass air(1400, rate);
    Resonator rattle(900, 4, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const float hiss = 0.4f * air(noise.next()) * hann(t, thump_at + 0.05);
        const double since = t - thump_at;
        float thump = 0;
        if (since >= 0) {
            const auto e =
                static_cast<float>(std::min(1.0, since / 0.002) * std::exp(-since / 0.07));
            thump = e * (sine(thump_hz, since) + 0.5f * sine(thump_hz * 2.7, since)) +
                    rattle(noise.next() * e) * 1.5f;
        }
        out[i] = (hiss + thump) * envelope(t, 0.004, 0.1, static_cast<double>(out.size()) / rate);
    }
    remove_dc(out);
    normalise(out, 0.85f);
}

SoundRecipe door(double thump_at, double thump_hz, std::uint32_t seed) {
    SoundRecipe r;
    r.seconds = 1.0;
    r.gain = 0.55f;
    r.ducks_music = true;
    r.layers = {[=](std::span<float> out, double rate) {
        render_door(out, rate, thump_at, thump_hz, seed);
    }};
    return r;
}

// The flasher relay's click: a few milliseconds of a hard contact.
SoundRecipe indicator_tick() {
    SoundRecipe r;
    r.seconds = 0.06;
    r.gain = 0.5f;
    r.layers = {[](std::span<float> out, double rate) {
        Noise noise(0x71c4u);
        Resonator contact(2300, 6, rate);
        Resonator case_(1250, 9, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const auto e = static_cast<float>(std::min(1.0, t / 0.0004) * std::exp(-t / 0.004));
            const float n = noise.next() * e;
            out[i] = (contact(n) + 0.8f * case_(n)) * envelope(t, 0, 0.02, 0.06);
        }
        remove_dc(out);
        normalise(out, 0.9f);
    }};
    return r;
}

// A reversing alarm: 1 kHz, half a second on, half off.
SoundRecipe reverse_beep() {
    SoundRecipe r;
    r.seconds = 1.0;
    r.gain = 0.35f;
    r.layers = {[](std::span<float> out, double rate) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            out[i] = envelope(t, 0.008, 0.008, 0.5) * (sine(1000, t) + 0.3f * sine(3000, t));
        }
        normalise(out, 0.8f);
    }};
    return r;
}

// Tyres on asphalt: a dull roar of the tread and a hum of the carcass.
SoundRecipe tyres() {
    SoundRecipe r;
    r.seconds = 2.0;
    r.gain = 0.45f;
    r.layers = {[](std::span<float> out, double rate) {
        render_loop(out, seconds_of(0.1, rate), [&](std::span<float> s) {
            Noise noise(0x7e7eu);
            LowPass tread(700, rate);
            LowPass tread2(1400, rate);
            Resonator hum(140, 2, rate);
            for (float& x : s) {
                const float n = noise.next();
                x = tread2(tread(n)) * 2.0f + hum(n) * 0.6f;
            }
        });
        remove_dc(out);
        normalise(out, 0.8f);
    }};
    return r;
}

// A wheel meeting a kerb: a low knock and the body's shudder.
SoundRecipe kerb_bump() {
    SoundRecipe r;
    r.seconds = 0.4;
    r.gain = 0.6f;
    r.layers = {[](std::span<float> out, double rate) {
        Noise noise(0xb0b0u);
        LowPass body(400, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const auto e = static_cast<float>(std::min(1.0, t / 0.003) * std::exp(-t / 0.06));
            out[i] = e * (sine(58, t) + 0.6f * sine(97, t) + 0.8f * body(noise.next())) *
                     envelope(t, 0, 0.1, 0.4);
        }
        remove_dc(out);
        normalise(out, 0.9f);
    }};
    return r;
}

}  // namespace

void add_bus_sounds(engine::SoundLibrary& library) {
    library.add(std::string(kEngine), engine_loop());
    library.add(std::string(kEngineStart), engine_start());
    library.add(std::string(kHorn), horn());
    library.add(std::string(kAirBrake), air_brake());
    library.add(std::string(kDoorOpen), door(0.55, 85, 0xd00du));
    library.add(std::string(kDoorClose), door(0.45, 70, 0xc105u));
    library.add(std::string(kIndicatorTick), indicator_tick());
    library.add(std::string(kReverseBeep), reverse_beep());
    library.add(std::string(kTyres), tyres());
    library.add(std::string(kKerbBump), kerb_bump());
}

}  // namespace content::sound
