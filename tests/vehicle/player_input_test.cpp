/*
 * Drives a bus by input axes to check that the player's keys reach the vehicle controller, and
 * that an enabled autopilot keeps them from it. Each test builds its own Drive, sets axes, runs
 * the world and then reads the result. An axis holds its value until set again, so later steps
 * build on earlier ones.
 */
#include "vehicle/player_input.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/static_box.h"
#include "vehicle/autopilot.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_parts.h"

namespace {

struct Drive {
    engine::World world;
    engine::Ref<engine::Object> bus;
    Drive() {
        world.scenes().set_build_list(engine::BuildList({"Road"}));
        world.scenes().register_simple_builder("Road", [this](engine::Scene& s) {
            // The top face is at y = 0 (-0.5 + 1/2), and the road runs from z = -100 to 300, past
            // the end of the autopilot's route.
            engine::make_static_box(
                s, {.name = "road", .position = {0, -0.5f, 100}, .size = {60, 1, 400}});
            engine::Object& b = s.create("bus");
            b.transform().set_position({0, 1.0f, 0});
            vehicle::add_vehicle_parts(b, {});
            b.add_component<vehicle::PlayerInput>();
            bus = &b;
        });
        world.scenes().load("Road");
        world.run_for(1.0);  // settle on the springs
    }
    float speed() { return bus->get_component<vehicle::VehicleController>()->forward_speed(); }
};

}  // namespace

TEST(PlayerInput, TheKeysDriveTheBusThroughItsController) {
    Drive d;
    d.world.input().set_axis("Vertical", 1.0f);
    d.world.run_for(3.0);
    EXPECT_GT(d.speed(), 5.0f);
    EXPECT_GT(d.bus->transform().position().z, 5.0f);
    d.world.input().set_axis("Horizontal", 1.0f);
    d.world.run_for(2.0);
    EXPECT_GT(d.bus->transform().position().x, 1.0f);  // a right turn
    d.world.input().set_axis("Vertical", 0.0f);
    d.world.input().set_axis("Horizontal", 0.0f);
    // Read before the brake goes on; losing over 2 m/s in 0.5 s means slowing by more than 4 m/s
    // per second.
    const float rolling = d.speed();
    d.world.input().set_axis("Vertical", -1.0f);  // back brakes
    d.world.run_for(0.5);
    EXPECT_GT(d.bus->get_component<vehicle::VehicleController>()->brake(), 0.9f);
    EXPECT_LT(d.speed(), rolling - 2.0f);
}

TEST(PlayerInput, TheAutopilotDrivesAloneWhileItIsOn) {
    Drive d;
    auto& pilot = d.bus->add_component<vehicle::Autopilot>();
    pilot.set_route({{0, 0, 0}, {0, 0, 200}});
    d.world.input().set_axis("Vertical", -1.0f);  // a player pressing back
    d.world.run_for(4.0);
    EXPECT_GT(d.speed(), 3.0f) << "the player's brake reached the controller";
    pilot.set_enabled(false);
    // Vertical is still -1 from above, so the held brake takes over without new input.
    d.world.run_for(4.0);
    EXPECT_LT(d.speed(), 1.0f) << "with the autopilot off, the player's brake stops the bus";
}
