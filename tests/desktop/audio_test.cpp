/*
 * Checks the generated sounds and the mixer that plays them, all in memory buffers. The Synth
 * tests call desktop::synth_sample directly at chosen times. The Mixer tests describe the sources
 * that should sound as VoiceState values, hand the whole list to update() and then render() a
 * stretch of stereo to measure. Because update() takes the full set, leaving a voice out of the
 * list is how a test stops it, and its fade is played out by the next render().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/mixer.h"
#include "desktop/synth.h"

using desktop::ClipKind;
using desktop::Mixer;
using desktop::VoiceState;

namespace {

constexpr int kRate = 48000;
const ClipKind kKinds[] = {ClipKind::Engine, ClipKind::Horn,      ClipKind::Click,
                           ClipKind::Beep,   ClipKind::MenuMusic, ClipKind::GameMusic,
                           ClipKind::Chime};

// Samples are interleaved, two floats per frame, so size() - 2 is the first channel of the last
// frame.
std::vector<float> render(Mixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    m.render(out.data(), frames);
    return out;
}

// `from` counts samples, not frames, and must be below s.size() so that something is left to
// average.
double rms(const std::vector<float>& s, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(s.size() - from));
}

VoiceState voice(const char* clip, float volume = 1, float pitch = 1, std::uint64_t source = 1) {
    return {source, 1, clip, 10, true, volume, pitch, 0};
}

int zero_crossings(const std::vector<float>& s) {
    int n = 0;
    // Steps by two to stay on one channel; zero counts as not negative, so a silent stretch adds
    // no crossings.
    for (std::size_t i = 2; i < s.size(); i += 2) n += (s[i - 2] < 0) != (s[i] < 0);
    return n;
}

}  // namespace

TEST(Synth, ChoosesTheSoundByTheClipName) {
    const std::pair<const char*, ClipKind> cases[] = {
        {"Bus Engine Loop", ClipKind::Engine},
        {"motor_idle", ClipKind::Engine},
        {"HORN", ClipKind::Horn},
        {"menu click", ClipKind::Click},
        {"Indicator", ClipKind::Beep},
        {"MainMenuMusic", ClipKind::MenuMusic},
        {"gameplay music", ClipKind::GameMusic},
        {"level_bgm", ClipKind::GameMusic},
        {"passenger", ClipKind::Chime},
        {"", ClipKind::Chime},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(desktop::classify_clip(name), kind) << name;
}

// Every sound starts from silence (no click when it begins), never clips, moves
// smoothly (the click's noise burst excepted), and a song joins its end to its
// start without a jump, the last notes ringing on across the loop point.
TEST(Synth, SoundsStartSilentStayInRangeAndLoopSeamlessly) {
    for (const ClipKind kind : kKinds) {
        SCOPED_TRACE(desktop::clip_kind_name(kind));
        EXPECT_LT(std::fabs(desktop::synth_sample(kind, 0, 3, true)), 0.01f);
        float peak = 0, energy = 0, jump = 0, last = 0;
        // Visits every sample of the first two seconds, where neighbours are compared for jumps,
        // then every fifth up to twelve seconds, which is longer than one pass of either song.
        for (int i = 0; i < kRate * 12; i += i < kRate * 2 ? 1 : 5) {
            const float s = desktop::synth_sample(kind, i / double(kRate), 3, true);
            peak = std::max(peak, std::fabs(s));
            energy += s * s;
            if (i > 0 && i <= kRate * 2) jump = std::max(jump, std::fabs(s - last));
            last = s;
        }
        EXPECT_LT(peak, 0.9f);
        EXPECT_GT(energy, 0.0f);
        if (kind != ClipKind::Click) {
            EXPECT_LT(jump, 0.12f);
        }
    }
    for (const ClipKind kind : {ClipKind::MenuMusic, ClipKind::GameMusic}) {
        SCOPED_TRACE(desktop::clip_kind_name(kind));
        // Sixteen beats at 92 or 112 a minute: 960 / 92 is about 10.43 s and 960 / 112 about 8.57
        // s.
        const double period = 16 * 60 / (kind == ClipKind::MenuMusic ? 92.0 : 112.0);
        EXPECT_NEAR(desktop::synth_sample(kind, period - 1e-5, 0, true),
                    desktop::synth_sample(kind, period + 1e-5, 0, true), 0.03);
        // Compares the second pass with the third, since both follow an earlier pass whose last
        // notes may still ring.
        for (const double x : {0.3, 2.9, 7.7}) {
            EXPECT_NEAR(desktop::synth_sample(kind, period + x, 0, true),
                        desktop::synth_sample(kind, 2 * period + x, 0, true), 1e-3);
        }
    }
}

TEST(Mixer, EngineNoteFollowsThePitch) {
    int crossings[2] = {};
    for (int i = 0; i < 2; ++i) {
        Mixer m(kRate);
        m.update({voice("engine", 1, i == 0 ? 1.0f : 2.0f)}, false);
        // Both runs last one second, so the ratio of the counts is the ratio of the frequencies.
        crossings[i] = zero_crossings(render(m, kRate));
    }
    EXPECT_NEAR(static_cast<double>(crossings[1]) / crossings[0], 2.0, 0.15);
}

TEST(Mixer, LevelFollowsTheEffectiveVolume) {
    double level[2] = {};
    for (int i = 0; i < 2; ++i) {
        Mixer m(kRate);
        m.update({voice("horn", i == 0 ? 0.5f : 0.25f)}, false);
        // Skips 4800 samples, which is 2400 frames or 50 ms, to keep the start of the sound out of
        // the level.
        level[i] = rms(render(m, kRate / 2), kRate / 10);
    }
    EXPECT_GT(level[0], 0.01);
    EXPECT_NEAR(level[1] / level[0], 0.5, 0.02);
}

// A source that stops, a new play, and the app going silent all ramp: no sample
// jumps further than the sound itself moves, and the voice is gone afterwards.
TEST(Mixer, StopsRestartsAndMutesWithoutClicks) {
    Mixer m(kRate);
    m.update({voice("horn")}, false);
    std::vector<float> out = render(m, 4800);
    const float before = std::fabs(out[out.size() - 2]);
    m.update({}, false);
    out = render(m, 4800);
    EXPECT_LT(std::fabs(out[0] - before), 0.2f);
    EXPECT_EQ(out[out.size() - 2], 0.0f);
    EXPECT_EQ(m.voice_count(), 0u);

    VoiceState v = voice("horn");
    m.update({v}, false);
    render(m, 4800);
    v.play_count = 2;  // played again: the old sound fades beside the new one
    m.update({v}, false);
    // The replaced voice still counts here; it goes once render() has played its fade.
    EXPECT_EQ(m.voice_count(), 2u);
    render(m, 4800);
    EXPECT_EQ(m.voice_count(), 1u);

    m.update({v}, true);
    // 2000 samples are 1000 frames, about 21 ms, by which time the ramp to silence must be over.
    out = render(m, 4800);
    EXPECT_LT(rms(out, 2000), 1e-6);
}

TEST(Mixer, ManyLoudVoicesStayWithinFullScale) {
    Mixer m(kRate);
    std::vector<VoiceState> loud;
    // Distinct source ids keep the twelve voices apart; odd ids are horns and even ids engines,
    // six of each.
    for (std::uint64_t i = 1; i <= 12; ++i)
        loud.push_back(voice(i % 2 ? "horn" : "engine", 1, 1, i));
    m.update(loud, false);
    const auto out = render(m, kRate / 2);
    const float peak = std::fabs(*std::max_element(
        out.begin(), out.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
    EXPECT_LE(peak, 1.0f);
    // The lower bound proves that the mix was loud enough to test the limit at all.
    EXPECT_GT(peak, 0.8f);
    EXPECT_FLOAT_EQ(desktop::soft_limit(0.5f), 0.5f);
}
