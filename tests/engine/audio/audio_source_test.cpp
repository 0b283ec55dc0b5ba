/*
 * Checks when an AudioSource starts, ends, wraps and can be heard, by reading its state against
 * the world's clock instead of listening to output. A test plays a clip of known length, runs the
 * world and looks at is_playing, playback_position and play_count. Playback follows unscaled time,
 * so the time scale does not change when a clip ends. Playing and being audible are separate
 * states: a disabled source is silent, yet its position moves on.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/core/fixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;
using engine::Scene;
using engine_test::SceneFixture;

namespace {

struct AudioFixture : SceneFixture {
    Ref<AudioSource> source;
    engine::Object* object = nullptr;

    // By default nothing plays on enable, so play_count is still 0 when a test makes its first
    // call to play.
    explicit AudioFixture(double clip_length = 2.0, bool play_on_enable = false) {
        load([&](Scene& s) {
            object = &s.create("speaker");
            auto& a = object->add_component<AudioSource>();
            a.set_clip(AudioClip::make("horn", clip_length));
            a.set_play_on_enable(play_on_enable);
            source = &a;
        });
    }
};

}  // namespace

TEST(AudioSource, PlayRestartsAPlayingClip) {
    AudioFixture f(2.0);
    f.source->play();
    f.world.run_for(1.5);
    f.source->play();
    EXPECT_EQ(f.source->play_count(), 2u);
    EXPECT_DOUBLE_EQ(f.source->playback_position(), 0.0);
    // This is 3 s after the first play but 1.5 s after the second. Without the restart the 2 s
    // clip would have ended after the first half second of this run.
    f.world.run_for(1.5);
    EXPECT_TRUE(f.source->is_playing()) << "the restart gave the clip its full length again";
    f.world.run_for(0.5);
    EXPECT_FALSE(f.source->is_playing());
}

TEST(AudioSource, NonLoopingClipEndsAfterItsLengthInUnscaledTime) {
    // Scale 0 is the pause panel: the music still runs its course.
    for (const float scale : {1.0f, 0.0f, 8.0f}) {
        SCOPED_TRACE(scale);
        AudioFixture f(2.0);
        f.world.time().set_time_scale(scale);
        f.source->play();
        f.world.run_for(1.9);
        EXPECT_TRUE(f.source->is_playing());
        EXPECT_NEAR(f.source->playback_position(), 1.9, 1e-6);
        f.world.run_for(0.1);
        EXPECT_FALSE(f.source->is_playing());
        // Ending puts the position back to 0 and does not leave it at the clip's length.
        EXPECT_EQ(f.source->playback_position(), 0.0);
    }
}

TEST(AudioSource, LoopingClipWrapsAndNeverEnds) {
    AudioFixture f(2.0);
    f.source->set_loop(true);
    f.source->play();
    f.world.run_for(5.0);
    EXPECT_TRUE(f.source->is_playing());
    // 5 s in a 2 s clip is two full passes and 1 s into the third.
    EXPECT_NEAR(f.source->playback_position(), 1.0, 1e-6);
    f.source->stop();
    EXPECT_FALSE(f.source->is_playing());
}

TEST(AudioSource, PitchAndLoopChangesApplyFromNowOn) {
    AudioFixture f(2.0);
    f.source->play();
    f.world.run_for(0.5);
    f.source->set_pitch(2.0f);  // 1.5 s of clip left, now at double speed
    // 0.7 s at double speed uses 1.4 s of clip, so the position is 0.5 + 1.4 = 1.9, and the last
    // 0.1 s of clip takes 0.05 s. Applying the pitch to the time already played as well would give
    // 2.4, past the end.
    f.world.run_for(0.7);
    EXPECT_TRUE(f.source->is_playing());
    EXPECT_NEAR(f.source->playback_position(), 1.9, 1e-6);
    f.world.run_for(0.05);
    EXPECT_FALSE(f.source->is_playing());
    // A clip that has ended stays ended when looping is switched on afterwards.
    f.source->set_loop(true);
    EXPECT_FALSE(f.source->is_playing());
}

TEST(AudioSource, EffectiveVolumeIsVolumeTimesListenerWhileAudible) {
    struct Case {
        const char* what;
        float volume;
        float listener;
        bool enabled;
        bool active;
        float expected;
    };
    const Case cases[] = {
        {"both halves", 0.5f, 0.5f, true, true, 0.25f},
        {"listener muted", 1.0f, 0.0f, true, true, 0.0f},
        {"volume clamped above", 1.7f, 1.0f, true, true, 1.0f},
        {"volume clamped below", -0.3f, 1.0f, true, true, 0.0f},
        {"disabled source", 1.0f, 1.0f, false, true, 0.0f},
        {"inactive object", 1.0f, 1.0f, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioFixture f(10.0);
        f.source->play();
        f.source->set_volume(c.volume);
        f.world.audio().listener_volume = c.listener;
        f.source->set_enabled(c.enabled);
        f.object->set_active(c.active);
        EXPECT_FLOAT_EQ(f.source->effective_volume(), c.expected);
        // Audible depends on the enabled and active flags and not on loudness: with the listener
        // muted the volume is 0 but the source still counts as audible.
        EXPECT_EQ(f.source->audible(), c.enabled && c.active);
    }
}

TEST(AudioSource, DisabledSourceKeepsItsPlaceSilently) {
    AudioFixture f(10.0);
    f.source->play();
    f.source->set_enabled(false);
    f.world.run_for(1.0);
    // The two results differ on purpose: the source is still playing, but the list of audible
    // sources leaves it out.
    EXPECT_TRUE(f.source->is_playing());
    EXPECT_TRUE(engine::audible_sources(f.world).empty());
    f.source->set_enabled(true);
    // The second spent disabled has moved the position on, so the source comes back where it would
    // have been and not where it was silenced.
    EXPECT_NEAR(f.source->playback_position(), 1.0, 1e-6);
    EXPECT_EQ(engine::audible_sources(f.world), std::vector<AudioSource*>{f.source.get()});
}

TEST(AudioSource, PlayOnEnablePlaysOnEveryEnable) {
    AudioFixture f(10.0, /*play_on_enable=*/true);
    EXPECT_EQ(f.source->play_count(), 1u) << "the scene going live enables it";
    f.world.run_for(1.0);
    f.source->set_enabled(false);
    // No frame runs between the two calls, so the new play happens inside set_enabled.
    // Reactivating the object below counts as an enable too.
    f.source->set_enabled(true);
    EXPECT_EQ(f.source->play_count(), 2u);
    EXPECT_DOUBLE_EQ(f.source->playback_position(), 0.0);
    f.object->set_active(false);
    f.object->set_active(true);
    EXPECT_EQ(f.source->play_count(), 3u);

    AudioFixture quiet(10.0, /*play_on_enable=*/false);
    quiet.source->set_enabled(false);
    quiet.source->set_enabled(true);
    EXPECT_EQ(quiet.source->play_count(), 0u);
    EXPECT_FALSE(quiet.source->is_playing());
}

TEST(AudioSource, WithoutAClipPlayIsCountedButNothingPlays) {
    AudioFixture f;
    f.source->set_clip(nullptr);
    f.source->play();
    // The count measures calls to play and not sounds started, so it cannot stand in for
    // is_playing.
    EXPECT_EQ(f.source->play_count(), 1u);
    EXPECT_FALSE(f.source->is_playing());
}

TEST(AudioSource, ChangingTheClipStopsTheOldOne) {
    AudioFixture f(10.0);
    f.source->play();
    f.source->set_clip(AudioClip::make("music", 30.0));
    EXPECT_FALSE(f.source->is_playing());
    // Setting a clip does not start it, even when the old one was playing, so a new play is
    // needed.
    f.source->play();
    EXPECT_TRUE(f.source->is_playing());
}
