/*
 * Moves an object along a list of points and checks where it is and which way it faces after a
 * known time. Most tests repeat the same run for several kinds of mover, since a kinematic body, a
 * dynamic body and a bare transform should follow the path alike. The expected positions come from
 * speed times time along a square of 160 m.
 */
#include "vehicle/waypoint_follower.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"
#include "vehicle_fixture.h"

using engine::Object;
using engine::Ref;
using engine::Scene;
using engine::Vec3;
using vehicle::WaypointFollower;
using vehicle_test::kDt;

namespace {

enum class Mover { KinematicBody, DynamicBody, Transform };

const char* name(Mover m) {
    switch (m) {
        case Mover::KinematicBody:
            return "kinematic body";
        case Mover::DynamicBody:
            return "dynamic body";
        case Mover::Transform:
            return "transform";
    }
    return "?";
}

// A 40 m x 40 m square loop, walked clockwise from its south-west corner.
std::vector<Vec3> square(float y) {
    // The list starts at the north-west corner and ends at the south-west one, where the movers
    // start, so the first leg runs north along x = 0 and the last point is the starting place.
    return {{0, y, 40}, {40, y, 40}, {40, y, 0}, {0, y, 0}};
}

// The references are filled in while the scene is built, so load_mover has to run before
// position() or either reference is used.
struct FollowerFixture : engine_test::SceneFixture {
    void load_mover(Mover m, vehicle::WaypointFollowerDef def) {
        load([&](Scene& s) {
            vehicle_test::make_road(s, 2);
            Object& o = s.create("mover");
            o.transform().set_position({0, 0.5f, 0});
            if (m != Mover::Transform) {
                engine::RigidBodyDef body;
                body.kinematic = m == Mover::KinematicBody;
                body.mass = 1200;
                // With x and z frozen, the body can turn only about the vertical axis, so contact
                // with the road cannot tip it over.
                body.freeze_rotation_x = true;
                body.freeze_rotation_z = true;
                o.add_component<engine::RigidBody>(body);
                o.add_component<engine::BoxCollider>();
            }
            follower = &o.add_component<WaypointFollower>(def);
            mover = &o;
        });
    }
    Vec3 position() { return mover->transform().position(); }

    Ref<Object> mover;
    Ref<WaypointFollower> follower;
};

vehicle::WaypointFollowerDef square_path(bool loop) {
    vehicle::WaypointFollowerDef def;
    def.path = square(0.5f);
    def.speed = 5;
    def.turn_rate_degrees = 0;
    def.loop = loop;
    return def;
}

}  // namespace

TEST(WaypointFollower, MovesAlongThePathAtItsSpeedFacingWhereItGoes) {
    for (const Mover m : {Mover::KinematicBody, Mover::DynamicBody, Mover::Transform}) {
        SCOPED_TRACE(name(m));
        FollowerFixture f;
        f.load_mover(m, square_path(true));
        f.world.run_for(10, kDt);  // 50 m: the first side, and 10 m along the second
        EXPECT_NEAR(f.position().x, 10, 0.3f);
        EXPECT_NEAR(f.position().z, 40, 0.3f);
        EXPECT_NEAR(f.mover->transform().rotation().yaw_degrees(), 90, 3);
        // Index 0 is the corner at (0, 40), already passed after 40 m; index 1 is (40, 40), the
        // end of the second side.
        EXPECT_EQ(f.follower->target_index(), 1u);
        f.world.run_for(24, kDt);  // 170 m: once round and 10 m up the first side
        EXPECT_NEAR(f.position().x, 0, 0.5f);
        EXPECT_NEAR(f.position().z, 10, 0.5f);
    }
}

TEST(WaypointFollower, DisabledStandsStillAndResumesWhereItWas) {
    for (const Mover m : {Mover::KinematicBody, Mover::DynamicBody, Mover::Transform}) {
        SCOPED_TRACE(name(m));
        FollowerFixture f;
        f.load_mover(m, square_path(true));
        f.world.run_for(4, kDt);
        f.follower->set_enabled(false);
        f.world.run_for(0.5, kDt);  // a dynamic body may roll out its last step
        const Vec3 stopped = f.position();
        f.world.run_for(3, kDt);
        EXPECT_LT(engine::distance(f.position(), stopped), 0.05f);
        f.follower->set_enabled(true);
        // The first 4 s cover 20 m and these 2 s another 10 m, ending near z = 30. That is short
        // of the corner at z = 40, so the straight distance equals the distance travelled.
        f.world.run_for(2, kDt);
        EXPECT_NEAR(engine::distance(f.position(), stopped), 10, 0.5f);
    }
}

TEST(WaypointFollower, WithoutLoopStopsForGoodAtTheLastPoint) {
    FollowerFixture f;
    f.load_mover(Mover::Transform, square_path(false));
    // 40 s at 5 m/s would be 200 m, well past the 160 m path. The last point is also the start, so
    // the position alone would not show that the mover had gone round; finished() does.
    f.world.run_for(40, kDt);
    EXPECT_TRUE(f.follower->finished());
    EXPECT_NEAR(engine::distance(f.position(), square(0.5f).back()), 0, 1e-3f);
}

TEST(WaypointFollower, AKinematicCarPushesWhatItMeets) {
    engine_test::SceneFixture f;
    Ref<engine::RigidBody> crate;
    f.load([&](Scene& s) {
        vehicle_test::make_road(s, 2);
        Object& car = s.create("car");
        car.transform().set_position({0, 0.5f, 0});
        car.add_component<engine::RigidBody>(physics_test::kinematic());
        car.add_component<engine::BoxCollider>();
        car.add_component<WaypointFollower>(square_path(true));
        // On the first side of the square, 10 m ahead.
        crate =
            physics_test::make_body(s, "crate", {0, 0.5f, 10}).get_component<engine::RigidBody>();
    });
    // The car covers about 15 m in this time, which takes it past the crate's starting place at z
    // = 10.
    f.world.run_for(3, kDt);
    EXPECT_GT(crate->transform().position().z, 11.0f);
}

TEST(WaypointFollower, TurnsBackAtItsRateWhenTurnedAwayOnAStraight) {
    for (const Mover m : {Mover::KinematicBody, Mover::Transform}) {
        SCOPED_TRACE(name(m));
        FollowerFixture f;
        vehicle::WaypointFollowerDef def;
        def.path = {{0, 0.5f, 0}, {0, 0.5f, 400}};
        def.speed = 2;
        def.turn_rate_degrees = 90;
        f.load_mover(m, def);
        // Long enough on the leg to have settled facing along it.
        f.world.run_for(2, kDt);
        EXPECT_NEAR(f.mover->transform().rotation().yaw_degrees(), 0, 1e-3f);
        // At 90 degrees per second, half a second takes the heading from 120 to 75, and the
        // remaining 75 need about 0.83 s, within the 2 s run below. From -60 the same half second
        // gives -15.
        f.mover->transform().set_rotation(engine::Quat::axis_angle(Vec3::up(), 120));
        f.world.run_for(0.5, kDt);
        EXPECT_NEAR(f.mover->transform().rotation().yaw_degrees(), 75, 2);
        f.world.run_for(2, kDt);
        EXPECT_NEAR(f.mover->transform().rotation().yaw_degrees(), 0, 1e-3f);
        // And again, the other way, once settled: no turn it worked out before holds.
        f.mover->transform().set_rotation(engine::Quat::axis_angle(Vec3::up(), -60));
        f.world.run_for(0.5, kDt);
        EXPECT_NEAR(f.mover->transform().rotation().yaw_degrees(), -15, 2);
    }
}
