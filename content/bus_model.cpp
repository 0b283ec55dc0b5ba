#include "content/bus_model.h"

#include <algorithm>
#include <array>

#include "content/scene_kit.h"
#include "content/shapes/shape_names.h"
#include "content/sounds/bus_sound_rig.h"
#include "content/sounds/recipes.h"
#include "content/sounds/sound_names.h"
#include "content/sounds/sounds.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/spot_light.h"
#include "game/bus_levels/traffic_script.h"
#include "game/common/car_engine_note.h"
#include "game/common/walker.h"
#include "game/common/wheel_poser.h"
#include "vehicle/player_input.h"
#include "vehicle/rear_lamps.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/waypoint_follower.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Primitive;
using engine::Vec3;

namespace {

// Below the level camera (depth 1), above the introduction's (0.4).
constexpr float kBoardingViewDepth = 0.6f;
constexpr float kArrivalViewDepth = 0.7f;
// The arrival view's eye from the bus's front right corner, over its roof, and
// its field of view.
constexpr float kArrivalFieldOfView = 70.0f;
constexpr float kArrivalSide = 10.0f, kArrivalAhead = -2.0f, kArrivalRise = 4.5f;
// How far the springs sink under the bus's weight: the controller's suspension
// holds a quarter of the weight per wheel at a stiffness per unit of mass.
constexpr float kGravity = 9.81f;
constexpr Vec3 kSeatedSize{0.5f, 1.3f, 0.7f};
constexpr Vec3 kPersonSize{0.5f, 1.72f, 0.34f};
constexpr float kTyreWidth = 0.32f;
// The driver's eyes from the seated figure's centre: in its head, a little ahead.
constexpr float kDriverEyeAboveSeat = 0.5f;
constexpr float kDriverEyeAhead = 0.1f;
// Lit, well brighter than the tail lamps under them (shapes' kTaillight).
constexpr Color kBrakeLamp{1.0f, 0.3f, 0.22f, 1};
constexpr Color kIndicatorLamp{1.0f, 0.62f, 0.08f, 1};

constexpr std::array<Color, 6> kClothes{{{0.85f, 0.3f, 0.25f, 1},
                                         {0.25f, 0.55f, 0.85f, 1},
                                         {0.3f, 0.7f, 0.4f, 1},
                                         {0.9f, 0.75f, 0.25f, 1},
                                         {0.6f, 0.35f, 0.7f, 1},
                                         {0.92f, 0.92f, 0.9f, 1}}};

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

// The height of the lamps in the body's shape (shapes/vehicles.cpp), in the bus's frame.
float lamp_height(const BusModel& m);

const BusModel& model_of(int index) {
    return kBusModels[static_cast<std::size_t>(index) % kBusModels.size()];
}

// The body's centre and bottom in the bus's frame (origin at the centre of mass).
Vec3 body_centre(const BusModel& m) {
    return {0, -ride_height(m) + m.clearance + m.size.y / 2, 0};
}
float body_bottom(const BusModel& m) {
    return -ride_height(m) + m.clearance;
}

// The seated driver's centre: on the left, a metre behind the windscreen.
Vec3 driver_seat(const BusModel& m) {
    return {-m.size.x / 2 + 0.6f, body_bottom(m) + seat_feet(m) + kSeatedSize.y / 2,
            m.size.z / 2 - m.layout.hood - 1.0f};
}

// Seat spots along both sides, from the back; the upper deck's after the lower's.
std::vector<Vec3> seat_spots(const BusModel& m) {
    std::vector<Vec3> out;
    const float cabin_front = m.size.z / 2 - m.layout.hood;
    for (const bool upper : {false, true}) {
        if (upper && !m.layout.decks2()) break;
        const float feet = body_bottom(m) + seat_feet(m, upper);
        for (float z = -m.size.z / 2 + 1.0f; z < cabin_front - 1.6f; z += 1.1f) {
            for (const float side : {-1.0f, 1.0f})
                out.push_back({side * 0.55f * m.size.x / 2, feet + kSeatedSize.y / 2, z - 0.05f});
        }
    }
    return out;
}

void seated_passengers(Object& parent, const BusModel& m, int count) {
    const std::vector<Vec3> seats = seat_spots(m);
    // Spread over the bus, so that every window band shows someone.
    for (int k = 0; k < count && !seats.empty(); ++k) {
        const std::size_t at = (static_cast<std::size_t>(k) * 5 + 1) % seats.size();
        prop(parent, "Passenger " + std::to_string(k + 1), shape::kSeatedPerson, kSeatedSize,
             kClothes[static_cast<std::size_t>(k) % kClothes.size()], seats[at]);
    }
}

// Passengers that step in at the door, one after the other, and walk up the aisle
// to their seats (where they sit down: the seated passengers show them).
void boarding_passengers(Object& parent, const BusModel& m, Vec3 door) {
    const float feet = body_bottom(m) + seat_feet(m);
    const float y = feet + kPersonSize.y / 2;
    for (int k = 0; k < 4; ++k) {
        Object& p = prop(parent, "Passenger " + std::to_string(k + 1), shape::kPerson, kPersonSize,
                         kClothes[static_cast<std::size_t>(k + 2) % kClothes.size()],
                         {door.x - 0.45f, y, door.z}, -90);
        p.add_component<engine::Animator>();
        auto& walk = p.add_component<kit::Walker>();
        const float seat_z =
            std::max(-m.size.z / 2 + 1.2f, door.z - 1.5f - 0.9f * static_cast<float>(k));
        walk.path = {{0, y, door.z - 0.4f}, {0, y, seat_z}};
        // Each steps in as one from the stop reaches the door, and is in a seat
        // before the door closes (9 s).
        walk.delay = 5.0f + 1.1f * static_cast<float>(k);
        walk.speed = 1.2f;
        walk.vanish_at_end = true;
        walk.hidden_while_waiting = true;
    }
}

// The headlights, lit: a lamp over each of the body's and a beam that lights the
// road ahead (engine::SpotLight), all shown and hidden with `lights`.
void headlights(Object& lights, const BusModel& m) {
    const float y = lamp_height(m), front = m.size.z / 2;
    for (const float side : {-1.0f, 1.0f}) {
        prop(lights, "Headlight", shape::kLamp, {0.24f * m.size.x, 0.16f, 0.04f},
             {1, 0.98f, 0.88f, 1}, {side * 0.36f * m.size.x, y, front + 0.03f});
    }
    Object& beam = lights.add_child("Headlight Beam");
    beam.transform().set_local_position({0, y, front + 0.1f});
    // Aimed a little down, so the pool's brightest part is on the road ahead.
    beam.transform().set_local_rotation(engine::Quat::look_rotation(Vec3{0, -0.06f, 1}));
    auto& light = beam.add_component<engine::SpotLight>();
    light.intensity = 2.2f;
    light.range = 40;
}

// One side's indicators, over the body's amber lenses at the front and back
// corners (shapes/vehicles.cpp), and a repeater on the side; `side` -1 is the
// left (the door is on the right, +x).
Object& indicator_lamps(Object& bus, const BusModel& m, int side) {
    const float y = lamp_height(m), w = m.size.x, s = static_cast<float>(side);
    Object& lamps = hidden(bus.add_child(side < 0 ? "Left Indicators" : "Right Indicators"));
    prop(lamps, "Front Indicator", shape::kLamp, {0.07f * w, 0.09f, 0.04f}, kIndicatorLamp,
         {s * 0.46f * w, y + 0.14f, m.size.z / 2 + 0.03f});
    prop(lamps, "Rear Indicator", shape::kLamp, {0.11f * w, 0.09f, 0.04f}, kIndicatorLamp,
         {s * 0.4f * w, y + 0.28f, -m.size.z / 2 - 0.03f});
    prop(lamps, "Side Repeater", shape::kLamp, {0.04f, 0.08f, 0.2f}, kIndicatorLamp,
         {s * (w / 2 + 0.03f), y + 0.2f, m.size.z / 2 - 1.2f});
    return lamps;
}

// Brake lamps over the tail lamps and a third one high up, and reverse lamps
// beside them, shown by the bus's driving (vehicle::RearLamps).
void rear_lamps(Object& bus, const BusModel& m) {
    const float y = lamp_height(m), back = -m.size.z / 2 - 0.03f, w = m.size.x;
    Object& brake = hidden(bus.add_child("Brake Lamps"));
    for (const float side : {-1.0f, 1.0f}) {
        prop(brake, "Brake Lamp", shape::kLamp, {0.13f * w, 0.32f, 0.04f}, kBrakeLamp,
             {side * 0.4f * w, y + 0.1f, back});
    }
    prop(brake, "High Brake Lamp", shape::kLamp, {0.3f * w, 0.09f, 0.04f}, kBrakeLamp,
         {0, body_bottom(m) + m.size.y - 0.3f, back});
    Object& reverse = hidden(bus.add_child("Reverse Lamps"));
    for (const float side : {-1.0f, 1.0f}) {
        prop(reverse, "Reverse Lamp", shape::kLamp, {0.09f * w, 0.13f, 0.04f}, {1, 1, 0.96f, 1},
             {side * 0.28f * w, y - 0.1f, back});
    }
    auto& lamps = bus.add_component<vehicle::RearLamps>();
    lamps.brake_lamps = &brake;
    lamps.reverse_lamps = &reverse;
    lamps.left_indicators = &indicator_lamps(bus, m, -1);
    lamps.right_indicators = &indicator_lamps(bus, m, 1);
}

// Wheels where the model has them; `body` is the body's centre in the parent's frame.
Object& wheel_set(Object& parent, const BusModel& m, const Vec3& body) {
    Object& wheels = parent.add_child("Wheels");
    int n = 0;
    for (const Vec3& c : wheel_centres(m)) {
        prop(wheels, "Wheel " + std::to_string(++n), shape::kWheel,
             {kTyreWidth, 2 * m.wheel_radius, 2 * m.wheel_radius}, Color::white(), c + body);
    }
    return wheels;
}

float lamp_height(const BusModel& m) {
    const float deck = m.style == BusStyle::DoubleDecker ? 0.7f : 1.0f;
    return body_bottom(m) + 0.16f * m.size.y * deck;
}

}  // namespace

float ride_height(const BusModel& m) {
    const vehicle::VehicleDef def = vehicle_def(m);
    const float sag = kGravity / (4 * def.suspension_stiffness);
    return def.suspension_rest_length - sag + m.wheel_radius - def.wheel_connection_y;
}

vehicle::VehicleDef vehicle_def(const BusModel& m) {
    vehicle::VehicleDef def;
    def.front_axle_z = m.front_axle_z;
    def.rear_axle_z = m.rear_axle_z;
    def.half_track = m.half_track;
    def.wheel_radius = m.wheel_radius;
    // A city bus's diesel: 650 rpm at idle, changing up near 1800 (the engine
    // sound turns at sound::kEngineBaseRpm at pitch 1).
    def.idle_pitch = static_cast<float>(650.0 / sound::kEngineBaseRpm);
    def.max_pitch = static_cast<float>(1800.0 / sound::kEngineBaseRpm);
    return def;
}

Object& make_bus_body(Object& parent, const std::string& name, int model, Color paint) {
    const BusModel& m = model_of(model);
    const Vec3 centre = body_centre(m);
    Object& bus = parent.add_child(name);
    bus.set_tag("Player");
    auto& body =
        bus.add_component<engine::RigidBody>(engine::RigidBodyDef{.mass = m.mass, .drag = 0.01f});
    body.set_can_sleep(false);
    bus.add_component<engine::BoxCollider>(
        engine::BoxColliderDef{.size = m.size, .centre = centre});
    // One collider only: the level's volumes (stop, plazas, finish) are triggers and
    // report their contacts with the body; a second, trigger collider on the bus
    // would report every contact twice and run every level event twice.
    auto& engine_sound = bus.add_component<engine::AudioSource>();
    engine_sound.set_clip(sound_clip(sound::kEngine));
    engine_sound.set_loop(true);
    engine_sound.set_spatial(true);
    engine_sound.set_distances(10.0f, 200.0f);
    engine_sound.set_play_on_enable(true);
    auto& controller = bus.add_component<vehicle::VehicleController>(vehicle_def(m));
    bus.add_component<vehicle::PlayerInput>();  // the keyboard or gamepad drives it
    controller.set_engine_audio(&engine_sound);
    auto& look = bus.add_component<engine::Renderer>();
    look.set_shape(std::string(m.shape));
    look.set_size(m.size);
    look.set_local_offset(centre);
    look.material()->set_color(paint);
    bus.set_active(false);
    return bus;
}

Object& add_bus_wheels(Object& bus, int model) {
    const BusModel& m = model_of(model);
    Object& wheels = wheel_set(bus, m, body_centre(m));
    wheels.add_component<kit::WheelPoser>().wheel_radius = m.wheel_radius;
    rear_lamps(bus, m);
    return wheels;
}

DoorSpot door_spot(int model) {
    const BusModel& m = model_of(model);
    const float door_h = m.layout.lower.hi * m.size.y - 0.2f;
    return {{m.size.x / 2 + 0.04f, body_bottom(m) + 0.1f + door_h / 2, m.door_z}, door_h};
}

Vec3 driver_eye(int model) {
    const BusModel& m = model_of(model);
    return driver_seat(m) + Vec3{0, kDriverEyeAboveSeat, kDriverEyeAhead};
}

void add_seated_passengers(Object& parent, int model, int count) {
    seated_passengers(parent, model_of(model), count);
}

// Where the arrival view stands and looks, in the bus's frame. It frames the bus
// left of the screen's middle and below it: the Lights and Horn buttons run down
// the right, the objective bar and the arrival's banner across the top. The bus's
// middle shows kLeftOfMiddle (of the screen's height) left of the middle and
// kBelowMiddle below it, whatever the screen's width.
struct ArrivalView {
    Vec3 eye, look;
};
ArrivalView arrival_view(const BusModel& m) {
    constexpr float kLeftOfMiddle = 0.25f, kBelowMiddle = 0.1f;  // tangents of the view
    const Vec3 middle{0, body_bottom(m) + m.size.y / 2, 0};
    const Vec3 eye{kArrivalSide, body_bottom(m) + m.size.y + kArrivalRise,
                   m.size.z / 2 + kArrivalAhead};
    const Vec3 to = middle - eye;
    const float distance = to.length();
    // The camera's right, for a view along `to` (x right, y up, z ahead).
    const Vec3 right = Vec3{to.z, 0, -to.x}.normalized();
    return {eye,
            middle + right * (kLeftOfMiddle * distance) + Vec3::up() * (kBelowMiddle * distance)};
}

BusParts make_bus(Object& parent, int index) {
    const BusModel& m = model_of(index);
    const float w = m.size.x, l = m.size.z, bottom = body_bottom(m), top = bottom + m.size.y;
    Object& bus = make_bus_body(parent, "Bus " + std::to_string(index + 1), index, m.paint);

    Object& arrival = hidden(prop(bus, "Arrival Lights", shape::kMarker, {w, 0.2f, 0.2f},
                                  {1, 0.55f, 0.1f, 1}, {0, top + 0.12f, l / 2 - 0.4f}));  // 0
    // The arrival is seen from ahead and to the kerb's side while the level camera
    // is off (14 s), the bus in the part of the screen the level's buttons leave free.
    const ArrivalView seen = arrival_view(m);
    const Vec3 lamps = arrival.transform().local_position();
    view(arrival, "Arrival Camera", seen.eye - lamps, seen.look - lamps, kArrivalViewDepth);
    // Wide enough that the whole bus fits left of the buttons on a 4:3 screen too.
    arrival.child(0).get_component<engine::Camera>()->set_field_of_view(kArrivalFieldOfView);
    hidden(prop(bus, "Arrival Banner", shape::kMarker, {2.4f, 0.6f, 0.1f}, {0.1f, 0.8f, 0.3f, 1},
                {0, top + 0.5f, l / 2 - 0.6f}));               // 1
    Object& start_view = hidden(bus.add_child("Start View"));  // 2
    start_view.transform().set_local_position({-7, 4, 12});
    start_view.transform().set_local_rotation(engine::Quat::look_rotation(Vec3{7, -3, -12}));
    start_view.add_component<engine::Camera>().set_depth(3);
    prop(bus, "Driver", shape::kSeatedPerson, kSeatedSize, {0.2f, 0.3f, 0.6f, 1},
         driver_seat(m));  // 3
    hidden(prop(bus, "Celebration", shape::kMarker, {1.2f, 1.2f, 1.2f}, {1, 0.3f, 0.7f, 1},
                {0, top + 1.5f, 0}));  // 4
    const auto [door_at, door_h] = door_spot(index);
    Object& door = bus.add_child("Door");  // 5
    door.transform().set_local_position(door_at);
    door.add_component<engine::Animator>().set_enabled(false);
    hidden(prop(door, "Door Closed Lamp", shape::kMarker, {0.2f, 0.2f, 0.2f}, {0.2f, 1, 0.3f, 1},
                {0.1f, door_h / 2 + 0.15f, 0}));  // door child 0
    prop(door, "Door Leaves", shape::kBusDoor, {0.05f, door_h, 1.1f}, Color::white());
    Object& boarding = hidden(bus.add_child("Boarding Passengers"));  // 6
    boarding_passengers(boarding, m, door_at);
    // While the level camera is off for the boarding, this view of the door is the
    // one on screen; it ranks below the level camera, which wins once it is back.
    view(boarding, "Boarding Camera", door_at + Vec3{7.5f, 1.8f, 6.5f},
         door_at + Vec3{1.5f, -0.3f, -1}, kBoardingViewDepth);
    Object& seated = hidden(bus.add_child("Seated Passengers"));  // 7
    seated_passengers(seated, m, m.layout.decks2() ? 10 : 6);
    Object& lights = hidden(bus.add_child("Headlights"));  // 8
    headlights(lights, m);
    add_bus_wheels(bus, index);  // 9, then the rear lamps
    add_bus_sounds(bus, door, &boarding);
    return {&bus, &door, &boarding, &seated, &lights};
}

Object& make_display_bus(Object& parent, int index) {
    const BusModel& m = model_of(index);
    Object& bus = parent.add_child("Garage Bus " + std::to_string(index + 1));
    auto& look = bus.add_component<engine::Renderer>();
    look.set_shape(std::string(m.shape));
    look.set_size(m.size);
    look.set_local_offset({0, m.clearance + m.size.y / 2, 0});
    look.material()->set_color(m.paint);
    const float door_h = m.layout.lower.hi * m.size.y - 0.2f;
    prop(bus, "Door Leaves", shape::kBusDoor, {0.05f, door_h, 1.1f}, Color::white(),
         {m.size.x / 2 + 0.04f, m.clearance + 0.1f + door_h / 2, m.door_z});
    wheel_set(bus, m, {0, m.clearance + m.size.y / 2, 0});
    return bus;
}

Object& make_traffic_car(Object& parent, const std::string& name, const TrafficPath& path,
                         int colour_seed) {
    static constexpr std::array<Color, 5> kCarColours{{{0.7f, 0.1f, 0.1f, 1},
                                                       {0.1f, 0.3f, 0.7f, 1},
                                                       {0.85f, 0.85f, 0.85f, 1},
                                                       {0.15f, 0.15f, 0.15f, 1},
                                                       {0.2f, 0.55f, 0.45f, 1}}};
    Object& car = parent.add_child(name);
    car.set_tag("Car");
    car.transform().set_position(path.path.front() + Vec3{0, 0.8f, 0});
    car.add_component<engine::RigidBody>(engine::RigidBodyDef{.mass = 1200, .kinematic = true});
    car.add_component<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.9f, 1.5f, 4.3f}});
    // The waiting volume reaches ahead of the car, so it stops before it hits the bus.
    car.add_component<engine::BoxCollider>(engine::BoxColliderDef{
        .size = {2.6f, 2.0f, 8.0f}, .centre = {0, 0, 3.0f}, .is_trigger = true});
    auto& look = car.add_component<engine::Renderer>();
    look.set_shape(std::string(shape::kCar));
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
    // Its own engine, heard from where it drives.
    auto& engine_sound = car.add_component<engine::AudioSource>();
    engine_sound.set_clip(sound_clip(sound::kCarEngine));
    engine_sound.set_loop(true);
    engine_sound.set_spatial(true);
    engine_sound.set_distances(4.0f, 90.0f);
    engine_sound.set_play_on_enable(true);
    auto& note = car.add_component<kit::CarEngineNote>();
    note.engine_sound = &engine_sound;
    note.follower = &follower;
    // Child 0: the wheels, rolling while their animator runs (TrafficScript stops it
    // while the car waits).
    Object& wheels = car.add_child("Wheels");
    wheels.add_component<engine::Animator>();
    for (float z : {1.3f, -1.3f}) {
        for (float side : {-0.8f, 0.8f}) {
            prop(wheels, "Wheel", shape::kWheel, {0.24f, 0.62f, 0.62f}, Color::white(),
                 {side, -0.45f, z});
        }
    }
    return car;
}

}  // namespace content
