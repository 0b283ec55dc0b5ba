// The OpenAL mix on a loopback device, on the virtual clock: where a source is
// heard from, how it fades, how music sits under the effects, and that nothing
// in it steps (a click) as sounds start, stop and change.

#include "desktop/audio/al_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/core/fixture.h"
#include "engine/log.h"
#include "engine/transform.h"

using desktop::AlMix;
using engine::AudioClip;
using engine::AudioSource;
using engine::SoundRecipe;

namespace {

constexpr int kRate = 48000;
constexpr int kFrameSamples = kRate / 60;

SoundRecipe sine_loop(double hz, engine::SoundGroup group = engine::SoundGroup::Effect,
                      bool ducks = false) {
    SoundRecipe r;
    r.group = group;
    r.seconds = 1.0;
    r.gain = 0.5f;
    r.ducks_music = ducks;
    r.release_seconds = 0.05;
    r.layers = {[hz](std::span<float> out, double rate) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<float>(
                std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
        }
    }};
    return r;
}

// Two layers a blend picks between: a low and a high tone.
SoundRecipe two_layers() {
    SoundRecipe r = sine_loop(200);
    r.layers.push_back(sine_loop(2000).layers[0]);
    return r;
}

struct Stereo {
    std::vector<float> left, right;
    double rms_left(std::size_t from, std::size_t to) const { return rms(left, from, to); }
    double rms_right(std::size_t from, std::size_t to) const { return rms(right, from, to); }
    static double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
        return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
    }
    float largest_step() const {
        float step = 0;
        for (const auto* ch : {&left, &right}) {
            for (std::size_t i = 1; i < ch->size(); ++i)
                step = std::max(step, std::fabs((*ch)[i] - (*ch)[i - 1]));
        }
        return step;
    }
};

struct MixFixture : engine_test::SceneFixture {
    std::unique_ptr<AlMix> mix;
    Stereo out;
    bool muted = false;

    MixFixture() {
        auto library = std::make_shared<engine::SoundLibrary>();
        library->add("tone", sine_loop(440));
        library->add("music", sine_loop(330, engine::SoundGroup::Music));
        library->add("ducking", sine_loop(880, engine::SoundGroup::Effect, true));
        library->add("layers", two_layers());
        world.audio().sounds = library;
        std::string error;
        mix = AlMix::open_loopback(kRate, error);
        EXPECT_NE(mix, nullptr) << error;
    }

    AudioSource& source(engine::Scene& s, const char* clip, engine::Vec3 at = {},
                        bool spatial = false) {
        engine::Object& o = s.create(std::string("speaker ") + clip);
        o.transform().set_position(at);
        auto& a = o.add_component<AudioSource>();
        a.set_clip(AudioClip::make(clip, 1.0));
        a.set_loop(true);
        a.set_spatial(spatial);
        return a;
    }

    // Steps the world frame by frame and keeps what the mix renders for each.
    void run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60));
        std::vector<float> block(2 * kFrameSamples);
        for (int f = 0; f < frames; ++f) {
            world.step(1.0 / 60.0);
            mix->update(world, muted, 1.0 / 60.0);
            mix->render(block.data(), kFrameSamples);
            for (int i = 0; i < kFrameSamples; ++i) {
                out.left.push_back(block[2 * i]);
                out.right.push_back(block[2 * i + 1]);
            }
        }
    }
    std::size_t now() const { return out.left.size(); }
};

std::size_t seconds(double s) {
    return static_cast<std::size_t>(s * kRate);
}

}  // namespace

// A listener at the origin looking along +z, as the main camera of a level does.
TEST(AlMix, ASourceOnTheRightIsHeardOnTheRightAndFadesWithDistance) {
    const struct {
        engine::Vec3 at;
        bool right_louder;
    } cases[] = {{{8, 0, 0}, true}, {{-8, 0, 0}, false}};
    for (const auto& c : cases) {
        MixFixture f;
        AudioSource* near = nullptr;
        f.load([&](engine::Scene& s) {
            s.create("ears").add_component<engine::AudioListener>();
            near = &f.source(s, "tone", c.at, /*spatial=*/true);
        });
        near->play();
        f.run(0.5);
        const double l = f.out.rms_left(seconds(0.2), f.now()),
                     r = f.out.rms_right(seconds(0.2), f.now());
        EXPECT_EQ(r > l * 1.5, c.right_louder) << "left " << l << ", right " << r;
        EXPECT_EQ(l > r * 1.5, !c.right_louder) << "left " << l << ", right " << r;
    }
    // Four times as far past the near distance: about a quarter of the level.
    MixFixture f;
    AudioSource* s = nullptr;
    f.load([&](engine::Scene& scene) {
        s = &f.source(scene, "tone", {0, 0, 6}, true);
        s->set_distances(6, 200);
    });
    s->play();
    f.run(0.5);
    const double close = f.out.rms_left(seconds(0.2), f.now());
    s->transform().set_position({0, 0, 24});
    f.run(0.5);
    const double far = f.out.rms_left(f.now() - seconds(0.3), f.now());
    EXPECT_NEAR(far / close, 0.25, 0.05) << close << " " << far;
    s->transform().set_position({0, 0, 260});
    f.run(0.5);
    EXPECT_LT(f.out.rms_left(f.now() - seconds(0.2), f.now()), 1e-4) << "beyond its far distance";
}

TEST(AlMix, StartsStopsAndVolumeChangesRampWithoutAStep) {
    MixFixture f;
    AudioSource* s = nullptr;
    f.load([&](engine::Scene& scene) { s = &f.source(scene, "tone"); });
    f.run(0.1);
    s->play();
    f.run(0.3);
    s->set_volume(0.2f);
    f.run(0.3);
    s->set_volume(1.0f);
    f.run(0.3);
    s->stop();
    f.run(0.3);
    // A 440 Hz sine at this level moves at most about 0.02 a sample; a hard
    // start or stop would jump by its whole amplitude.
    EXPECT_LT(f.out.largest_step(), 0.03f);
    EXPECT_LT(f.out.rms_left(f.now() - seconds(0.1), f.now()), 1e-5) << "stopped means silent";
    EXPECT_EQ(f.mix->voice_count(), 0u) << "a stopped voice is let go once it has died away";
}

TEST(AlMix, MutingFadesTheWholeMixOutAndBackIn) {
    MixFixture f;
    AudioSource* s = nullptr;
    f.load([&](engine::Scene& scene) { s = &f.source(scene, "tone"); });
    s->play();
    f.run(1.5);
    const double playing = f.out.rms_left(seconds(1.0), f.now());
    f.muted = true;  // a full-screen ad, or the app in the background
    const std::size_t muted_at = f.now();
    f.run(1.0);
    const double fading = f.out.rms_left(muted_at, muted_at + seconds(AlMix::kMuteFade / 4));
    EXPECT_GT(fading, playing * 0.5) << "it fades, it does not cut";
    EXPECT_LT(f.out.rms_left(f.now() - seconds(0.3), f.now()), 1e-5);
    f.muted = false;
    f.run(AlMix::kUnmuteFade + 0.3);
    EXPECT_NEAR(f.out.rms_left(f.now() - seconds(0.2), f.now()), playing, playing * 0.05);
    EXPECT_LT(f.out.largest_step(), 0.03f);
}

TEST(AlMix, MusicIsLoweredWhileAnEffectThatDucksItIsHeard) {
    MixFixture f;
    AudioSource *music = nullptr, *effect = nullptr;
    f.load([&](engine::Scene& scene) {
        music = &f.source(scene, "music");
        effect = &f.source(scene, "ducking");
    });
    music->play();
    f.run(1.5);
    const double alone = f.out.rms_left(seconds(1.0), f.now());
    effect->play();
    effect->set_volume(0.0001f);  // heard only once its volume rises
    f.run(0.5);
    EXPECT_NEAR(f.out.rms_left(f.now() - seconds(0.2), f.now()), alone, alone * 0.05)
        << "an effect nobody hears ducks nothing";
    effect->stop();
    f.run(0.5);
    // The music alone again, now measured beside a silent effect.
    effect->set_volume(1.0f);
    effect->play();
    f.run(1.5);
    effect->stop();
    f.run(0.1);  // the effect dies away in 0.05 s; the music comes back slowly
    const double ducked = f.out.rms_left(f.now() - seconds(0.05), f.now());
    EXPECT_NEAR(ducked / alone, AlMix::kDuck, 0.08);
    f.run(AlMix::kDuckUp + 0.3);
    EXPECT_NEAR(f.out.rms_left(f.now() - seconds(0.2), f.now()), alone, alone * 0.05);
}

TEST(AlMix, TheBlendCrossFadesFromTheFirstLayerToTheLast) {
    MixFixture f;
    AudioSource* s = nullptr;
    f.load([&](engine::Scene& scene) { s = &f.source(scene, "layers"); });
    s->play();
    f.run(0.5);
    const std::size_t a = f.now();
    s->set_blend(1.0f);
    f.run(0.5);
    // Zero crossings count the frequency: 200 Hz at blend 0, 2000 Hz at blend 1.
    const auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i)
            n += (f.out.left[i - 1] < 0) != (f.out.left[i] < 0);
        return n;
    };
    EXPECT_NEAR(crossings(a - seconds(0.25), a), 100, 6);  // 0.25 s of 200 Hz
    EXPECT_NEAR(crossings(f.now() - seconds(0.25), f.now()), 1000, 20);
}

TEST(AlMix, AClipWithoutASoundPlaysSilentAndTheLogSaysWhichOnce) {
    engine::LogCapture log;
    MixFixture f;
    AudioSource* s = nullptr;
    f.load([&](engine::Scene& scene) { s = &f.source(scene, "nobody made me"); });
    s->play();
    f.run(0.5);
    EXPECT_LT(f.out.rms_left(0, f.now()), 1e-6);
    EXPECT_EQ(log.count("no sound for the clip 'nobody made me'"), 1);
}

// Doppler is of the source and the ears together: a bus followed by its camera
// keeps its note, one driving at a listener who stands still is heard higher.
TEST(AlMix, ASourceMovingWithItsListenerKeepsItsPitchAndOneApproachingRises) {
    const struct {
        bool listener_follows;
        double ratio;  // heard / made
    } cases[] = {{true, 1.0}, {false, 343.3 / (343.3 - 20.0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listener_follows);
        MixFixture f;
        AudioSource* s = nullptr;
        engine::Object* ears = nullptr;
        f.load([&](engine::Scene& scene) {
            ears = &scene.create("ears");
            ears->add_component<engine::AudioListener>();
            s = &f.source(scene, "tone", {0, 0, 200}, /*spatial=*/true);
            s->set_distances(300, 1000);
        });
        s->play();
        // The source drives along -z towards the ears at 20 m/s.
        const auto crossings = [&](std::size_t from, std::size_t to) {
            int n = 0;
            for (std::size_t i = from + 1; i < to; ++i)
                n += (f.out.left[i - 1] < 0) != (f.out.left[i] < 0);
            return n;
        };
        for (int frame = 0; frame < 90; ++frame) {
            const float z = 200.0f - 20.0f * static_cast<float>(frame) / 60.0f;
            s->transform().set_position({0, 0, z});
            if (c.listener_follows) ears->transform().set_position({0, 0, z - 200.0f});
            f.run(1.0 / 60.0);
        }
        const double heard = crossings(f.now() - seconds(1.0), f.now()) / 2.0;
        EXPECT_NEAR(heard / 440.0, c.ratio, 0.01);
    }
}
