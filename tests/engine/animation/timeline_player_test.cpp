#include "engine/animation/timeline_player.h"

#include <gtest/gtest.h>

#include "engine/core/fixture.h"

using engine::Ref;
using engine::Scene;
using engine::TimelinePlayer;
using engine_test::SceneFixture;

namespace {

struct TimelineFixture : SceneFixture {
    Ref<TimelinePlayer> player;
    engine::Object* object = nullptr;

    explicit TimelineFixture(bool play_on_enable = true) {
        load([&](Scene& s) {
            object = &s.create("cut_scene");
            auto& p = object->add_component<TimelinePlayer>();
            p.set_duration(9.0);
            p.set_play_on_enable(play_on_enable);
            player = &p;
        });
    }
};

}  // namespace

TEST(TimelinePlayer, TimeFollowsScaledTimeUpToTheEnd) {
    struct Case {
        float scale;
        double unscaled;
        double expected_time;
        bool playing;
    };
    for (const Case c :
         {Case{1.0f, 4.0, 4.0, true}, Case{0.0f, 4.0, 0.0, true}, Case{8.0f, 1.0, 8.0, true},
          Case{1.0f, 9.0, 9.0, false}, Case{8.0f, 2.0, 9.0, false}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " for " << c.unscaled << " s");
        TimelineFixture f;
        f.world.time().set_time_scale(c.scale);
        f.world.run_for(c.unscaled);
        EXPECT_NEAR(f.player->time(), c.expected_time, 1e-6);
        EXPECT_EQ(f.player->is_playing(), c.playing);
        EXPECT_EQ(f.player->done(), !c.playing);
    }
}

TEST(TimelinePlayer, DisablingFreezesAndReenablingRestarts) {
    TimelineFixture f;
    f.world.run_for(3.0);
    f.player->set_enabled(false);
    f.world.run_for(2.0);
    EXPECT_NEAR(f.player->time(), 3.0, 1e-6);
    f.player->set_enabled(true);
    EXPECT_DOUBLE_EQ(f.player->time(), 0.0) << "play_on_enable starts the cut-scene again";

    TimelineFixture held(/*play_on_enable=*/false);
    EXPECT_FALSE(held.player->is_playing());
    held.player->play();
    held.world.run_for(3.0);
    held.object->set_active(false);
    held.world.run_for(2.0);
    held.object->set_active(true);
    held.world.run_for(1.0);
    EXPECT_NEAR(held.player->time(), 4.0, 1e-6) << "without play_on_enable it resumes";
    held.player->stop();
    EXPECT_FALSE(held.player->is_playing());
    EXPECT_FALSE(held.player->done());
    EXPECT_DOUBLE_EQ(held.player->time(), 0.0);
}
