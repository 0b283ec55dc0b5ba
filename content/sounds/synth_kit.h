#pragma once
// The small kit the game's sounds are made with: a seeded noise source, one-pole
// and resonant filters, envelopes and a few oscillators. Every piece is plain
// arithmetic on its own state, so a recipe renders the same samples each time.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace content::sound {

inline constexpr double kTau = 2 * std::numbers::pi;

// White noise in -1..1 from a seed (xorshift32): the same stream for the same seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<double>(state_) / 2147483647.5 - 1.0);
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass at `hz`.
class LowPass {
public:
    LowPass(double hz, double rate) : a_(static_cast<float>(1 - std::exp(-kTau * hz / rate))) {}
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_;
    float y_ = 0;
};

// One-pole high-pass at `hz`: what the low-pass takes away.
class HighPass {
public:
    HighPass(double hz, double rate) : low_(hz, rate) {}
    float operator()(float x) { return x - low_(x); }

private:
    LowPass low_;
};

// A two-pole resonator (band-pass, peak gain about 1) at `hz` with quality `q`.
class Resonator {
public:
    Resonator(double hz, double q, double rate) {
        const double w = kTau * hz / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = static_cast<float>(alpha / a0);
        a1_ = static_cast<float>(-2 * std::cos(w) / a0);
        a2_ = static_cast<float>((1 - alpha) / a0);
    }
    float operator()(float x) {
        const float y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline std::size_t seconds_of(double seconds, double rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

// Rises over `attack`, holds, falls over `release` to end at `length`: starts and
// ends at zero, so a one-shot never clicks.
inline float envelope(double t, double attack, double release, double length) {
    if (t < 0 || t >= length) return 0;
    const double up = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double down = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return static_cast<float>(std::min(up, down));
}

// A smooth bump from 0 up and back to 0 over `length`.
inline float hann(double t, double length) {
    if (t < 0 || t >= length) return 0;
    const double s = std::sin(std::numbers::pi * t / length);
    return static_cast<float>(s * s);
}

inline float sine(double hz, double t, double phase = 0) {
    return static_cast<float>(std::sin(kTau * hz * t + phase));
}

// A band-limited sawtooth from its first `harmonics` partials.
inline float saw(double hz, double t, int harmonics) {
    double s = 0;
    for (int k = 1; k <= harmonics; ++k) s += std::sin(kTau * hz * k * t) / k;
    return static_cast<float>(s * 2 / std::numbers::pi);
}

inline double midi_hz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Scales the samples so the loudest is `peak`.
inline void normalise(std::span<float> samples, float peak) {
    float most = 0;
    for (const float s : samples) most = std::max(most, std::fabs(s));
    if (most <= 0) return;
    for (float& s : samples) s *= peak / most;
}

// Takes out the mean: the sound adds no DC offset to the mix.
inline void remove_dc(std::span<float> samples) {
    if (samples.empty()) return;
    double sum = 0;
    for (const float s : samples) sum += s;
    const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    for (float& s : samples) s -= mean;
}

// A loop of noise or of events that do not repeat exactly: `render` makes
// `seam` samples more than the loop holds, and their run past the end is
// cross-faded into the beginning, so the last sample leads into the first.
template <class Render>
void render_loop(std::span<float> out, std::size_t seam, Render&& render) {
    seam = std::min(seam, out.size() / 2);
    std::vector<float> longer(out.size() + seam, 0.0f);
    render(std::span<float>(longer));
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) out[i] = longer[i];
    for (std::size_t i = 0; i < seam; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(seam);
        out[i] = longer[i] * w + longer[n + i] * (1 - w);
    }
}

}  // namespace content::sound
