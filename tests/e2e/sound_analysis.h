#pragma once
// What the sound tests read in a recording: levels, the energy in a band, the
// fundamental of a harmonic sound, DC and the largest step between samples.
// Plain Goertzel filters: a few frequencies of a short window each.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "desktop/audio/wav_file.h"

namespace e2e_test {

struct Mono {
    int rate = 48000;
    std::vector<float> samples;  // the average of the two channels

    static Mono of(const desktop::WavData& wav) {
        Mono m{wav.sample_rate, {}};
        for (std::size_t i = 0; i + 1 < wav.samples.size(); i += 2) {
            m.samples.push_back(0.5f * (wav.samples[i] + wav.samples[i + 1]));
        }
        return m;
    }
    std::size_t at(double seconds) const {
        return std::min(samples.size(), static_cast<std::size_t>(std::max(0.0, seconds) * rate));
    }
    double rms(double from, double to) const {
        const std::size_t a = at(from), b = at(to);
        double sum = 0;
        for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
    }
    // The power at `hz` over the window, Hann-weighted, per sample.
    double power(double hz, double from, double to) const {
        const std::size_t a = at(from), b = at(to);
        const double w = 2 * std::numbers::pi * hz / rate;
        const double c = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        const double n = static_cast<double>(b - a);
        for (std::size_t i = a; i < b; ++i) {
            const double hann =
                0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i - a) / n);
            const double s = samples[i] * hann + c * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        return (s1 * s1 + s2 * s2 - c * s1 * s2) / (n * n);
    }
    // Mean power across a band, sampled every `step` Hz.
    double band(double lo, double hi, double from, double to, double step = 97) const {
        double sum = 0;
        int count = 0;
        for (double f = lo; f <= hi; f += step, ++count) sum += power(f, from, to);
        return count ? sum / count : 0.0;
    }
    // The fundamental between lo and hi whose first `harmonics` partials carry the
    // most power: a harmonic sum, which a lone loud partial cannot fool.
    double fundamental(double lo, double hi, double from, double to, int harmonics = 6) const {
        double best = lo, best_score = -1;
        for (double f = lo; f <= hi; f += 0.5) {
            double score = 0;
            for (int h = 1; h <= harmonics; ++h) score += std::sqrt(power(f * h, from, to));
            if (score > best_score) {
                best_score = score;
                best = f;
            }
        }
        return best;
    }
};

inline double db(double ratio) {
    return 20 * std::log10(std::max(ratio, 1e-12));
}

struct Extremes {
    float peak = 0;
    float largest_step = 0;
    std::size_t largest_step_at = 0;  // sample index, interleaved
    double dc_left = 0, dc_right = 0;
};

inline Extremes extremes_of(const desktop::WavData& wav) {
    Extremes e;
    double sum[2] = {0, 0};
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        const float s = wav.samples[i];
        e.peak = std::max(e.peak, std::fabs(s));
        sum[i % 2] += s;
        if (i >= 2 && std::fabs(s - wav.samples[i - 2]) > e.largest_step) {
            e.largest_step = std::fabs(s - wav.samples[i - 2]);
            e.largest_step_at = i;
        }
    }
    const double frames = static_cast<double>(wav.samples.size() / 2);
    e.dc_left = sum[0] / frames;
    e.dc_right = sum[1] / frames;
    return e;
}

}  // namespace e2e_test
