/*
 * Drives a simulated bus along a bending route under the autopilot and checks how it steers,
 * slows, waits, resumes and finishes. The fixture puts the pilot on the bus while the scene loads
 * and hands it the route afterwards; each test then steps the world by kDt. Holding is done from
 * outside, through the body's drag or kinematic flag, and the outcome is read from the pilot's own
 * figures and the bus's motion.
 */
#include "vehicle/autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics_fixture.h"
#include "vehicle_fixture.h"

using engine::Ref;
using engine::Scene;
using engine::Vec3;
using physics_test::count;
using physics_test::TriggerJournal;
using physics_test::TriggerLog;
using vehicle::Autopilot;
using vehicle_test::DriveFixture;
using vehicle_test::kDt;

namespace {

struct AutopilotFixture : DriveFixture {
    void load_route(std::vector<Vec3> route, const std::function<void(Scene&)>& more = {}) {
        load_bus([&](Scene& s) {
            pilot = &bus.body->object().add_component<Autopilot>();
            if (more) more(s);
        });
        // The route has to wait until load_bus has run the callback that sets pilot. The done
        // handler captures this fixture and counts its calls, so a repeated report shows up as 2.
        pilot->set_route(std::move(route));
        pilot->set_on_done([this] { ++done_calls; });
    }
    Ref<Autopilot> pilot;
    int done_calls = 0;
};

}  // namespace

TEST(Autopilot, DrivesTheRouteThroughItsBendAndStopsInTheEndVolumeOnce) {
    // Declared before the fixture so that it outlives the TriggerLog component that is given it.
    TriggerJournal j;
    AutopilotFixture f;
    const std::vector<Vec3> route = vehicle_test::route_with_bend(25);
    f.load_route(route, [&](Scene& s) {
        engine::StaticBoxDef finish;
        finish.name = "finish";
        // Raised by half its height of 4, so the volume reaches from the route's end point up to 4
        // above it.
        finish.position = route.back() + Vec3{0, 2, 0};
        finish.size = {12, 4, 8};
        finish.is_trigger = true;
        engine::make_static_box(s, finish).add_component<TriggerLog>(j);
    });
    float worst_off = 0;
    // Starts huge so that a bus that never enters the sampled stretch fails the speed check below.
    float slowest_in_bend = 1e9f;
    const double took = f.drive_until(
        [&] {
            worst_off = std::max(worst_off, f.pilot->off_route());
            const Vec3 p = f.bus_object().transform().position();
            if (p.z > 100 && p.x < 25) slowest_in_bend = std::min(slowest_in_bend, f.speed());
            return f.pilot->done();
        },
        60);
    ASSERT_GE(took, 0) << "not done; " << f.pilot->remaining() << " m to go";
    f.world.run_for(5, kDt);  // brakes to a standstill and stays
    EXPECT_EQ(f.done_calls, 1);
    EXPECT_LT(std::fabs(f.speed()), 0.1f);
    EXPECT_LT(worst_off, 2.0f);  // keeps to the road
    EXPECT_LT(slowest_in_bend, 0.8f * vehicle::AutopilotDef{}.cruise_speed);
    EXPECT_EQ(count(j, "finish enter bus"), 1);
    // No exit after the extra 5 seconds means the bus came to rest without rolling out of the far
    // side.
    EXPECT_EQ(count(j, "finish exit bus"), 0);
    // Only ever through its pedals and wheel: it never set the bus's pose.
    EXPECT_LT(engine::distance(f.bus_object().transform().position(), route.back()), 3.0f);
}

TEST(Autopilot, WaitsWhileTheBusIsHeldAndDrivesOnWhenReleased) {
    struct Case {
        const char* name;
        std::function<void(engine::RigidBody&)> hold;
        std::function<void(engine::RigidBody&)> release;
    };
    const std::vector<Case> cases = {
        {"drag 12 / 0.01", [](auto& b) { b.set_drag(12); }, [](auto& b) { b.set_drag(0.01f); }},
        {"drag 30 / 0", [](auto& b) { b.set_drag(30); }, [](auto& b) { b.set_drag(0); }},
        {"drag 5 / 0", [](auto& b) { b.set_drag(5); }, [](auto& b) { b.set_drag(0); }},
        {"kinematic", [](auto& b) { b.set_kinematic(true); },
         [](auto& b) { b.set_kinematic(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutopilotFixture f;
        f.load_route(vehicle_test::route_with_bend(25));
        f.world.run_for(4, kDt);
        c.hold(*f.bus.body);
        f.world.run_for(3, kDt);
        EXPECT_TRUE(f.pilot->held());
        EXPECT_LT(std::fabs(f.speed()), 0.5f);
        // Low speed alone could be the drag winning against the engine; a throttle of 0 shows that
        // the pilot itself let go.
        EXPECT_EQ(f.controller().throttle(), 0);
        const float waited_at = f.pilot->progress();
        c.release(*f.bus.body);
        f.world.run_for(3, kDt);
        EXPECT_FALSE(f.pilot->held());
        EXPECT_GT(f.speed(), 3.0f);
        EXPECT_GT(f.pilot->progress(), waited_at + 5);
        EXPECT_GE(f.drive_until([&] { return f.pilot->done(); }, 60), 0);
    }
}

TEST(Autopilot, TheBrakeButtonsDragDoesNotCountAsHeld) {
    AutopilotFixture f;
    f.load_route(vehicle_test::route_with_bend(25));
    f.world.run_for(4, kDt);
    // Far below 5, the weakest drag that counts as a hold in the cases above.
    f.bus.body->set_drag(0.19f);
    f.world.run_for(2, kDt);
    EXPECT_FALSE(f.pilot->held());
    EXPECT_GT(f.speed(), 5.0f);
}

TEST(Autopilot, GoesOnFromWhereTheLevelPlacedTheBus) {
    // A stop places the bus at its pose further along the route.
    AutopilotFixture f;
    const std::vector<Vec3> route = vehicle_test::route_with_bend(25);
    f.load_route(route);
    f.world.run_for(2, kDt);
    // Holds the bus first, so that it stays where it is placed next.
    f.bus.body->set_drag(12);
    // Point 9 is 40 degrees into the bend, about 117 m along.
    f.bus_object().transform().set_position(route[9] +
                                            Vec3{0, vehicle::VehiclePartsDef{}.ride_height, 0});
    f.bus_object().transform().set_rotation(engine::Quat::euler(0, 40, 0));
    // The bus is still held, so progress has to be found again from its new position: driving past
    // 110 m in the first 2 seconds would have taken over 55 m/s.
    f.world.run_for(2, kDt);
    EXPECT_GT(f.pilot->progress(), 110.0f);
    f.bus.body->set_drag(0.01f);
    EXPECT_GE(f.drive_until([&] { return f.pilot->done(); }, 30), 0);
    EXPECT_EQ(f.done_calls, 1);
}
