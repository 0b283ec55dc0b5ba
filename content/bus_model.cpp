#include "content/bus_model.h"

#include <array>

#include "content/scene_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/bus_levels/traffic_script.h"
#include "vehicle/player_input.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/waypoint_follower.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Primitive;
using engine::RenderRole;
using engine::Vec3;

namespace {

// The body sits above its centre of mass so the box clears the road on its springs.
constexpr Vec3 kBusSize{2.55f, 2.7f, 12.0f};
constexpr Vec3 kBodyCentre{0, 1.45f, 0};

// Below the level camera (depth 1), above the introduction's (0.4).
constexpr float kBoardingViewDepth = 0.6f;
constexpr float kArrivalViewDepth = 0.7f;

// A camera child at `at` in its parent's frame, looking at `target` (same frame).
void view(Object& parent, const std::string& name, Vec3 at, Vec3 target, float depth) {
    Object& cam = parent.add_child(name);
    cam.transform().set_local_position(at);
    cam.transform().set_local_rotation(engine::Quat::look_rotation(target - at));
    cam.add_component<engine::Camera>().set_depth(depth);
}

Object& hidden(Object& o) {
    o.set_active(false);
    return o;
}

void passengers(Object& parent, int count, float z0, Color colour) {
    for (int k = 0; k < count; ++k) {
        prop(parent, "Passenger " + std::to_string(k + 1), RenderRole::Pedestrian,
             Primitive::Capsule, {0.45f, 1.0f, 0.45f}, colour,
             {k % 2 ? 0.6f : -0.6f, 0.9f, z0 + static_cast<float>(k / 2) * 1.4f});
    }
}

}  // namespace

Object& make_bus_body(Object& parent, const std::string& name, Color paint) {
    Object& bus = parent.add_child(name);
    bus.set_tag("Player");
    auto& body =
        bus.add_component<engine::RigidBody>(engine::RigidBodyDef{.mass = 12000, .drag = 0.01f});
    body.set_can_sleep(false);
    bus.add_component<engine::BoxCollider>(
        engine::BoxColliderDef{.size = kBusSize, .centre = kBodyCentre});
    // One collider only: the level's volumes (stop, plazas, finish) are triggers and
    // report their contacts with the body; a second, trigger collider on the bus
    // would report every contact twice and run every level event twice.
    auto& engine_sound = bus.add_component<engine::AudioSource>();
    engine_sound.set_clip(engine::AudioClip::make("engine", 0));
    engine_sound.set_loop(true);
    engine_sound.set_play_on_enable(true);
    auto& controller = bus.add_component<vehicle::VehicleController>();
    bus.add_component<vehicle::PlayerInput>();  // the keyboard or gamepad drives it
    controller.set_engine_audio(&engine_sound);
    auto& look = bus.add_component<engine::Renderer>();
    look.set_role(RenderRole::Bus);
    look.set_size(kBusSize);
    look.set_local_offset(kBodyCentre);
    look.material()->set_color(paint);
    bus.set_active(false);
    return bus;
}

Object& add_bus_wheels(Object& bus) {
    Object& wheels = bus.add_child("Wheels");
    for (float z : {3.2f, -2.8f}) {
        for (float side : {-1.15f, 1.15f}) {
            prop(wheels, "Wheel", RenderRole::Prop, Primitive::Cylinder, {1.0f, 0.4f, 1.0f},
                 {0.08f, 0.08f, 0.08f, 1}, {side, 0.0f, z});
        }
    }
    return wheels;
}

BusParts make_bus(Object& parent, int index) {
    Object& bus = make_bus_body(parent, "Bus " + std::to_string(index + 1),
                                kBusColours[static_cast<std::size_t>(index) % kBusColours.size()]);

    Object& arrival = hidden(prop(bus, "Arrival Lights", RenderRole::Marker, Primitive::Box,
                                  {2.6f, 0.2f, 0.2f}, {1, 0.55f, 0.1f, 1}, {0, 2.7f, 6.0f}));  // 0
    // The arrival is seen from the side while the level camera is off (14 s).
    view(arrival, "Arrival Camera", {10, 2.3f, 0}, {-0.5f, -1.7f, -12}, kArrivalViewDepth);
    hidden(prop(bus, "Arrival Banner", RenderRole::Marker, Primitive::Box, {2.4f, 0.6f, 0.1f},
                {0.1f, 0.8f, 0.3f, 1}, {0, 3.2f, 5.9f}));      // 1
    Object& start_view = hidden(bus.add_child("Start View"));  // 2
    start_view.transform().set_local_position({-7, 4, 12});
    start_view.transform().set_local_rotation(engine::Quat::look_rotation(Vec3{7, -3, -12}));
    start_view.add_component<engine::Camera>().set_depth(3);
    prop(bus, "Driver", RenderRole::Pedestrian, Primitive::Capsule, {0.5f, 1.0f, 0.5f},
         {0.2f, 0.3f, 0.6f, 1}, {-0.7f, 1.6f, 5.0f});  // 3
    hidden(prop(bus, "Celebration", RenderRole::Marker, Primitive::Sphere, {1.2f, 1.2f, 1.2f},
                {1, 0.3f, 0.7f, 1}, {0, 4.5f, 0}));  // 4
    Object& door = bus.add_child("Door");            // 5
    door.transform().set_local_position({1.3f, 1.2f, 4.5f});
    door.add_component<engine::Animator>().set_enabled(false);
    hidden(prop(door, "Door Closed Lamp", RenderRole::Marker, Primitive::Sphere, {0.2f, 0.2f, 0.2f},
                {0.2f, 1, 0.3f, 1}, {0.1f, 1.3f, 0}));  // door child 0
    prop(door, "Door Panel", RenderRole::Prop, Primitive::Box, {0.08f, 2.2f, 1.2f},
         {0.2f, 0.25f, 0.3f, 1});
    Object& boarding = hidden(bus.add_child("Boarding Passengers"));  // 6
    passengers(boarding, 4, 2.0f, {0.9f, 0.5f, 0.2f, 1});
    // While the level camera is off for the boarding, this view of the door is the
    // one on screen; it ranks below the level camera, which wins once it is back.
    view(boarding, "Boarding Camera", {7, 3, 10}, {1.3f, 1.2f, 4.5f}, kBoardingViewDepth);
    Object& seated = hidden(bus.add_child("Seated Passengers"));  // 7
    passengers(seated, 6, -3.0f, {0.8f, 0.3f, 0.4f, 1});
    Object& lights = hidden(bus.add_child("Headlights"));  // 8
    for (float side : {-0.9f, 0.9f}) {
        prop(lights, "Headlight", RenderRole::Marker, Primitive::Sphere, {0.35f, 0.35f, 0.2f},
             {1, 1, 0.8f, 1}, {side, 0.6f, 6.05f});
    }
    add_bus_wheels(bus);  // 9
    return {&bus, &door, &boarding, &seated, &lights};
}

Object& make_traffic_car(Object& parent, const std::string& name, const TrafficPath& path,
                         int colour_seed) {
    static constexpr std::array<Color, 4> kCarColours{{{0.7f, 0.1f, 0.1f, 1},
                                                       {0.1f, 0.3f, 0.7f, 1},
                                                       {0.85f, 0.85f, 0.85f, 1},
                                                       {0.15f, 0.15f, 0.15f, 1}}};
    Object& car = parent.add_child(name);
    car.set_tag("Car");
    car.transform().set_position(path.path.front() + Vec3{0, 0.8f, 0});
    car.add_component<engine::RigidBody>(engine::RigidBodyDef{.mass = 1200, .kinematic = true});
    car.add_component<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.9f, 1.5f, 4.3f}});
    // The waiting volume reaches ahead of the car, so it stops before it hits the bus.
    car.add_component<engine::BoxCollider>(engine::BoxColliderDef{
        .size = {2.6f, 2.0f, 8.0f}, .centre = {0, 0, 3.0f}, .is_trigger = true});
    auto& look = car.add_component<engine::Renderer>();
    look.set_role(RenderRole::Car);
    look.set_size({1.9f, 1.5f, 4.3f});
    look.material()->set_color(
        kCarColours[static_cast<std::size_t>(colour_seed) % kCarColours.size()]);
    auto& follower = car.add_component<vehicle::WaypointFollower>();
    std::vector<Vec3> points;
    for (const Vec3& p : path.path) points.push_back(p + Vec3{0, 0.8f, 0});
    follower.set_path(std::move(points));
    follower.set_speed(path.speed);
    follower.set_loop(path.loop);
    car.add_component<TrafficScript>();
    Object& wheels = car.add_child("Wheels");
    wheels.add_component<engine::Animator>();
    for (float z : {1.3f, -1.3f}) {
        for (float side : {-0.95f, 0.95f}) {
            prop(wheels, "Wheel", RenderRole::Prop, Primitive::Cylinder, {0.6f, 0.3f, 0.6f},
                 {0.05f, 0.05f, 0.05f, 1}, {side, -0.55f, z});
        }
    }
    return car;
}

}  // namespace content
