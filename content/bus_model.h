#pragma once
// The vehicles of the level scenes: the garage's buses and the traffic cars.
//
// A bus, by child index (the level controllers rely on 0..4):
//   0 arrival lights (shown at the finish)   1 arrival banner (1 s after)
//   2 the start view camera                  3 the driver (hidden 1 s after the finish)
//   4 the celebration (8 s after)            5 the door (animator; child 0 closed lamp)
//   6 boarding passengers   7 seated passengers   8 headlights (lamps and the
//   beam that lights the road)   9 wheels   10 brake lamps   11 reverse lamps
//   12 left and 13 right indicator lamps (lit while the indicator blinks them on)
//
// Each bus is its garage model (bus_catalogue.h): its body, collider, axles and
// door follow the model's proportions. Its wheels (child 9) are drawn where the
// vehicle controller has them (wheel_poser.h); the boarding passengers walk in
// at the door and up the aisle, and the seated ones show in the windows.

#include <array>
#include <string>

#include "content/bus_catalogue.h"
#include "content/level_data.h"
#include "engine/object.h"
#include "engine/render/color.h"
#include "vehicle/vehicle_def.h"

namespace content {

inline constexpr int kGarageBusCount = kBusModelCount;

// Each garage bus's paint, the same in the garage's showroom and in the levels.
inline constexpr std::array<engine::Color, kGarageBusCount> kBusColours{
    {kBusModels[0].paint, kBusModels[1].paint, kBusModels[2].paint, kBusModels[3].paint,
     kBusModels[4].paint}};

struct BusParts {
    engine::Object* bus = nullptr;
    engine::Object* door = nullptr;
    engine::Object* boarding = nullptr;
    engine::Object* seated = nullptr;
    engine::Object* headlights = nullptr;
};

// The height of a bus's origin (its centre of mass) above the road at rest.
float ride_height(const BusModel& model);
// The vehicle controller's settings for a model: its axles and wheels.
vehicle::VehicleDef vehicle_def(const BusModel& model);

// Bus `index` of the garage, hidden, tagged "Player".
BusParts make_bus(engine::Object& parent, int index);

// A drivable bus of garage model `model` with no children yet, hidden, tagged
// "Player": its body in `paint`, one collider, engine sound, vehicle controller and
// the player's input. Each level scene adds the children its controller addresses
// by index, then the model's wheels and lamps (add_bus_wheels): the brake lamps
// show while the bus brakes, the reverse lamps while it is in reverse, the
// indicator lamps while its indicator blinks.
engine::Object& make_bus_body(engine::Object& parent, const std::string& name, int model,
                              engine::Color paint);
engine::Object& add_bus_wheels(engine::Object& bus, int model);

// Where model `model`'s front door stands in the bus's frame: the centre of its
// leaves (shape::kBusDoor) and their height.
struct DoorSpot {
    engine::Vec3 centre;
    float height = 0;
};
DoorSpot door_spot(int model);
// The driver's eye in model `model`'s bus frame: at the seated driver's head
// (child 3), in the window band, so a camera there sees the road through the
// windscreen.
engine::Vec3 driver_eye(int model);
// `count` passengers in the seats of model `model`, spread so each window shows one.
void add_seated_passengers(engine::Object& parent, int model, int count);

// The garage's showroom bus `index`: the model on its wheels, no physics. Its
// origin is on the floor under the body's centre.
engine::Object& make_display_bus(engine::Object& parent, int index);

// A traffic car tagged "Car" that drives `path` and waits while the player touches it.
engine::Object& make_traffic_car(engine::Object& parent, const std::string& name,
                                 const TrafficPath& path, int colour_seed);

}  // namespace content
