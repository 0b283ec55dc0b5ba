// Passengers who walk (kit::Walker) and wheels where the physics has them
// (kit::WheelPoser), as the content builds them: in the real Mode 1 scene and
// the stop's group of leaving passengers.

#include <gtest/gtest.h>

#include "content/world_kit.h"
#include "engine/animation/animator.h"
#include "engine/core/fixture.h"
#include "engine/render/renderer.h"
#include "game/common/walker.h"
#include "mode1_fixture.h"
#include "vehicle/vehicle_controller.h"

using content_test::kFrame;
using content_test::Mode1Fixture;
using engine::Object;
using engine::Vec3;
using kit::Walker;

namespace {

float flat_distance(Vec3 a, Vec3 b) {
    return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z});
}

}  // namespace

// At the stop the passengers leave the shelter one after the other, walk to the
// door of the bus the player drives (the school bus's is near its front, the
// minibus's behind its driver) and step in before the door closes at 9 s; inside,
// passengers walk up the aisle.
TEST(Boarding, PassengersWalkToTheDoorOfTheBusAndStepInBeforeItCloses) {
    for (const int bus : {0, 4}) {
        SCOPED_TRACE(bus);
        Mode1Fixture f(1, bus);
        f.load();
        f.until_driving();
        Object& stop = f.in_level("Bus Stop");
        f.drive_into(stop);
        f.step_until_contact([&] { return !stop.active_self(); });
        Object& queue = f.asset(0).child(1);
        ASSERT_TRUE(queue.active_in_hierarchy());
        const Object& door = *f.g().Door_Bus.at(static_cast<std::size_t>(bus));
        std::vector<float> start;
        for (std::size_t k = 0; k < queue.child_count(); ++k)
            start.push_back(
                flat_distance(queue.child(k).transform().position(), door.transform().position()));
        f.world.run_for(2.0);
        int walking = 0;
        for (std::size_t k = 0; k < queue.child_count(); ++k) {
            const Object& p = queue.child(k);
            if (p.get_component<engine::Animator>()->get_bool("walk")) {
                ++walking;
                EXPECT_LT(flat_distance(p.transform().position(), door.transform().position()),
                          start[k] - 0.5f);
            }
        }
        EXPECT_GE(walking, 1);
        f.world.run_for(9.0 - 2.0 - 3 * kFrame);
        for (std::size_t k = 0; k < queue.child_count(); ++k) {
            const Object& p = queue.child(k);
            SCOPED_TRACE(p.name());
            EXPECT_TRUE(p.get_component<Walker>()->arrived());
            EXPECT_FALSE(p.get_component<engine::Renderer>()->enabled()) << "stepped aboard";
            EXPECT_LT(flat_distance(p.transform().position(), door.transform().position()), 1.0f);
        }
        // Inside, the first have stepped in and walk up the aisle, within the body.
        const Object& aboard = *f.g().PassengerUp.at(static_cast<std::size_t>(bus));
        int seen = 0;
        for (std::size_t k = 0; k < aboard.child_count(); ++k) {
            const Object& p = aboard.child(k);
            const auto* r = p.get_component<engine::Renderer>();
            if (!r || !p.get_component<Walker>()) continue;
            if (r->enabled()) {
                ++seen;
                EXPECT_LT(std::fabs(p.transform().local_position().x), 1.3f);
            }
        }
        EXPECT_GE(seen, 1);
    }
}

// One set of wheels, drawn where the physics has them: the wheels follow the
// vehicle controller's wheel positions, steer at the front and roll as it drives.
TEST(Wheels, TheDrawnWheelsAreWhereThePhysicsHasThem) {
    Mode1Fixture f(1, 2);
    f.load();
    f.until_driving();
    auto& controller = *f.bus().get_component<vehicle::VehicleController>();
    Object& wheels = f.bus().child(9);
    ASSERT_EQ(wheels.child_count(), 4u);
    controller.set_steering(1);
    controller.set_throttle(1);
    f.world.run_for(1.0);
    const engine::Quat rolled_before = wheels.child(2).transform().rotation();
    f.world.run_for(0.5);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(distance(wheels.child(i).transform().position(), controller.wheel_position(i)),
                  1e-3f);
    }
    EXPECT_GT(controller.forward_speed(), 0.5f);
    EXPECT_NE(wheels.child(2).transform().rotation(), rolled_before) << "the wheels roll";
    // The axle's turn about the bus's up axis: the roll (about the axle) leaves it be.
    const float front_yaw =
        -(f.bus().transform().rotation().conjugate() * wheels.child(0).transform().rotation())
             .rotate({1, 0, 0})
             .z;
    EXPECT_GT(front_yaw, 0.05f) << "the front wheels steer";
}

// A world nobody draws (the headless game) leaves the drawn wheels where they
// were on the bus and keeps the physics as it was: the wheels still stand on the road, and
// the bus drives the same to the bit as in a world that draws them.
TEST(Wheels, AWorldThatDoesNotPresentLeavesThemAndDrivesTheSame) {
    std::vector<Vec3> bus_at;
    for (const bool presents : {true, false}) {
        SCOPED_TRACE(presents);
        Mode1Fixture f(1, 2);
        f.world.set_presents(presents);
        f.load();
        f.until_driving();
        auto& controller = *f.bus().get_component<vehicle::VehicleController>();
        Object& wheels = f.bus().child(9);
        // Children of the bus: left alone, they only ride along with it.
        const Vec3 drawn_before = wheels.child(0).transform().local_position();
        controller.set_steering(0.3f);
        controller.set_throttle(1);
        f.world.run_for(1.5);
        const bool follows =
            distance(wheels.child(0).transform().position(), controller.wheel_position(0)) < 1e-3f;
        EXPECT_EQ(follows, presents);
        if (!presents) {
            EXPECT_EQ(wheels.child(0).transform().local_position(), drawn_before);
        }
        for (std::size_t i = 0; i < controller.wheel_count(); ++i) {
            EXPECT_TRUE(controller.wheel_on_ground(i)) << "asking where a wheel is lifts it " << i;
        }
        bus_at.push_back(f.bus().transform().position());
    }
    EXPECT_EQ(bus_at[0], bus_at[1]);
}

// Passengers getting off leave the door one after the other, and walk off along
// the pavement away from the bus.
TEST(Walker, LeavingPassengersStepOutInTurnAndWalkOff) {
    engine_test::SceneFixture f;
    Object* group = nullptr;
    f.load([&](engine::Scene& s) {
        Object& bus = s.create("Bus");
        bus.set_tag("Player");
        bus.transform().set_position({-6.5f, 0.6f, 0});
        bus.add_child("Door").transform().set_local_position({1.3f, 0.6f, 4});
        group = &content::make_leaving_passengers(s.create("Stop"), 3);
    });
    group->set_active(true);
    f.world.run_for(0.6);
    const auto shown = [&](std::size_t k) {
        return group->child(k).get_component<engine::Renderer>()->enabled();
    };
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
    f.world.run_for(3);
    EXPECT_TRUE(shown(1) && shown(2));
    f.world.run_for(40);
    for (std::size_t k = 0; k < 3; ++k) {
        const Object& p = group->child(k);
        EXPECT_TRUE(p.get_component<Walker>()->arrived());
        EXPECT_GT(p.transform().position().z, 30.0f) << "walked off along the pavement";
        EXPECT_NEAR(p.transform().position().x, 1.2f, 1e-3);
    }
}
