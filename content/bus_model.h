#pragma once
// The vehicles of the level scenes: the garage's buses and the traffic cars.
//
// A bus, by child index (the level controllers rely on 0..4):
//   0 arrival lights (shown at the finish)   1 arrival banner (1 s after)
//   2 the start view camera                  3 the driver (hidden 1 s after the finish)
//   4 the celebration (8 s after)            5 the door (animator; child 0 closed lamp)
//   6 boarding passengers   7 seated passengers   8 headlights   9 wheels

#include <array>
#include <string>

#include "content/level_data.h"
#include "engine/object.h"
#include "engine/render/color.h"

namespace content {

inline constexpr int kGarageBusCount = 5;

// Each garage bus's paint, the same in the garage's showroom and in the levels.
inline constexpr std::array<engine::Color, kGarageBusCount> kBusColours{{
    {0.98f, 0.78f, 0.1f, 1},   // school yellow
    {0.85f, 0.15f, 0.12f, 1},  // city red
    {0.15f, 0.4f, 0.85f, 1},   // coach blue
    {0.15f, 0.65f, 0.35f, 1},  // green line
    {0.92f, 0.92f, 0.95f, 1},  // white express
}};

struct BusParts {
    engine::Object* bus = nullptr;
    engine::Object* door = nullptr;
    engine::Object* boarding = nullptr;
    engine::Object* seated = nullptr;
    engine::Object* headlights = nullptr;
};

// Bus `index` of the garage, hidden, tagged "Player".
BusParts make_bus(engine::Object& parent, int index);

// A drivable bus with no children yet, hidden, tagged "Player": its body, one
// collider, engine sound, vehicle controller and the player's input. Each level
// scene adds the children its controller addresses by index, then the wheels.
engine::Object& make_bus_body(engine::Object& parent, const std::string& name, engine::Color paint);
engine::Object& add_bus_wheels(engine::Object& bus);

// A traffic car tagged "Car" that drives `path` and waits while the player touches it.
engine::Object& make_traffic_car(engine::Object& parent, const std::string& name,
                                 const TrafficPath& path, int colour_seed);

}  // namespace content
