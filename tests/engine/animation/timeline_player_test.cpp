/*
 * Runs a TimelinePlayer in a small world, moves the clock with run_for and then reads the player's
 * time, its play state and the pose of the object it drives. The fixtures load their scene in the
 * constructor, so a player that plays on enable is already running at time 0 when a test body
 * begins. The table tests build a new fixture for each row, so no clock or pose carries over.
 * Later tests cover disabling, lost targets and the shape of the curve between keys.
 */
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
            // Set while the scene is still being built. Enabling comes after the builder returns,
            // so the flag is in place before the player is enabled for the first time.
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
    // Time is scale times unscaled seconds, held at the 9 s duration: 8 x 1 gives 8 and still
    // plays, while 8 x 2 would be 16 and reads 9. Landing exactly on 9.0 already counts as the
    // end, and scale 0 keeps the player playing at time 0.
    for (const Case c :
         {Case{1.0f, 4.0, 4.0, true}, Case{0.0f, 4.0, 0.0, true}, Case{8.0f, 1.0, 8.0, true},
          Case{1.0f, 9.0, 9.0, false}, Case{8.0f, 2.0, 9.0, false}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " for " << c.unscaled << " s");
        TimelineFixture f;
        f.world.time().set_time_scale(c.scale);
        f.world.run_for(c.unscaled);
        EXPECT_NEAR(f.player->time(), c.expected_time, 1e-6);
        EXPECT_EQ(f.player->is_playing(), c.playing);
        // Done and playing are opposites for these rows, but not in general: a stopped player is
        // neither, as the next test shows.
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
    // Read without running a frame, so the restart has to happen inside set_enabled itself.
    EXPECT_DOUBLE_EQ(f.player->time(), 0.0) << "play_on_enable starts the cut-scene again";

    TimelineFixture held(/*play_on_enable=*/false);
    EXPECT_FALSE(held.player->is_playing());
    held.player->play();
    held.world.run_for(3.0);
    // Deactivating the object holds the player just as disabling the component does. It has 3 s
    // behind it, the 2 s while inactive do not count, and 1 s more makes 4.
    held.object->set_active(false);
    held.world.run_for(2.0);
    held.object->set_active(true);
    held.world.run_for(1.0);
    EXPECT_NEAR(held.player->time(), 4.0, 1e-6) << "without play_on_enable it resumes";
    held.player->stop();
    EXPECT_FALSE(held.player->is_playing());
    // Stopping rewinds to 0 and is told apart from reaching the end, which sets done and keeps the
    // final time.
    EXPECT_FALSE(held.player->done());
    EXPECT_DOUBLE_EQ(held.player->time(), 0.0);
}

namespace {

using engine::PoseKey;
using engine::Quat;
using engine::Vec3;

// A camera flight of 8 s along x through evenly spaced keys, turning 90 degrees
// about y over the last half.
struct FlightFixture : SceneFixture {
    Ref<TimelinePlayer> player;
    engine::Object* camera = nullptr;

    FlightFixture() {
        load([&](Scene& s) {
            camera = &s.create("camera");
            // The player sits on a different object from the one it moves, so the camera can be
            // destroyed without taking the player along.
            engine::Object& holder = s.create("cut_scene");
            auto& p = holder.add_component<TimelinePlayer>();
            p.set_duration(8.0);
            // Out of order on purpose: the track sorts its keys.
            p.set_pose_track(camera, {{8.0, {40, 0, 0}, Quat::euler(0, 90, 0)},
                                      {0.0, {0, 0, 0}, Quat{}},
                                      {4.0, {20, 0, 0}, Quat{}}});
            player = &p;
        });
    }
    Vec3 at() const { return camera->transform().position(); }
    float yaw() const { return camera->transform().rotation().yaw_degrees(); }
};

}  // namespace

TEST(TimelinePlayer, PoseTrackMovesItsObjectOnScaledTimeAndHoldsTheLastKey) {
    struct Case {
        float scale;
        double unscaled;
        float x;
        float yaw;
    };
    // Evenly spaced keys on a line: the curve runs through them at even speed.
    for (const Case c : {Case{1.0f, 2.0, 10.0f, 0.0f}, Case{1.0f, 4.0, 20.0f, 0.0f},
                         Case{1.0f, 6.0, 30.0f, 45.0f}, Case{0.0f, 5.0, 0.0f, 0.0f},
                         Case{8.0f, 0.5, 20.0f, 0.0f}, Case{1.0f, 20.0, 40.0f, 90.0f}}) {
        // At 6 s the flight is halfway between the keys at 4 s and 8 s, so x is 30 and yaw 45.
        // Scale 8 for 0.5 s is the 4 s key, and 20 s is past the end and keeps the last key's
        // pose.
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " for " << c.unscaled << " s");
        FlightFixture f;
        f.world.time().set_time_scale(c.scale);
        f.world.run_for(c.unscaled);
        EXPECT_NEAR(f.at().x, c.x, 1e-3);
        EXPECT_NEAR(f.yaw(), c.yaw, 1e-2);
    }
}

TEST(TimelinePlayer, DisabledTrackLeavesItsObjectAndAGoneTargetIsIgnored) {
    FlightFixture f;
    f.world.run_for(2.0);
    // Disabling must come before the camera is placed by hand, since a running track would write
    // its own position, with y at 0, on the next frame.
    f.player->set_enabled(false);
    f.camera->transform().set_position({0, 5, 0});  // the level's camera takes over
    f.world.run_for(1.0);
    EXPECT_NEAR(f.at().y, 5.0f, 1e-6) << "a disabled player no longer moves the camera";

    f.camera->destroy();
    f.player->set_enabled(true);
    f.world.run_for(1.0);  // no crash, and the player's own object stays put
    // A target that has gone is not the same as a null target, which means the player's own
    // object. Were they mixed up, the track would have carried the holder about 5 along x in this
    // second.
    EXPECT_NEAR(f.player->transform().position().x, 0.0f, 1e-6);
}

TEST(TimelinePlayer, PoseTrackTurnsTheShortWayAndCurvesThroughItsKeys) {
    FlightFixture f;
    // The same small turn written as the negated quaternion must not spin round.
    const Quat turn = Quat::axis_angle(Vec3::up(), 20);
    // A quaternion and its negation are the same rotation. Blending towards the negated one
    // without flipping its sign would take the long way, 340 degrees instead of 20, and the yaw at
    // 1 s would not be near 10.
    f.player->set_pose_track(nullptr, {{0.0, {0, 0, 0}, Quat{}},
                                       {2.0, {10, 0, 10}, Quat{-turn.w, -turn.x, -turn.y, -turn.z}},
                                       {4.0, {20, 0, 0}, Quat{}}});
    EXPECT_NEAR(f.player->pose_at(1.0).rotation.yaw_degrees(), 10.0f, 0.5f);
    EXPECT_NEAR(f.player->pose_at(2.0).position.z, 10.0f, 1e-4) << "through the key";
    // Between the keys the curve bulges past the straight chord towards the turn.
    EXPECT_GT(f.player->pose_at(1.0).position.z, 5.0f);
    // Times outside the keys are clamped: before the first key its pose is returned, and after the
    // last key the last one.
    EXPECT_EQ(f.player->pose_at(-1.0).position, Vec3{});
    EXPECT_EQ(f.player->pose_at(9.0).position, (Vec3{20, 0, 0}));
    f.world.run_for(1.0);
    EXPECT_NEAR(f.player->transform().position().x, f.player->pose_at(1.0).position.x, 0.2f)
        << "a null target is the player's own object";
}
