#pragma once
// A flat 2 km square of road with a bus on it, facing +z at the origin, and
// routes for the autopilot.

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/fixture.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/static_box.h"
#include "vehicle/vehicle_parts.h"

namespace vehicle_test {

constexpr float kDt = static_cast<float>(engine::Time::kFixedStep);

// Tiles of 200 m: Bullet's ray tests lose precision on much longer boxes.
inline void make_road(engine::Scene& s, int tiles = 10) {
    constexpr float kTile = 200;
    const float first = -kTile * static_cast<float>(tiles - 1) / 2;
    for (int i = 0; i < tiles; ++i) {
        for (int k = 0; k < tiles; ++k) {
            engine::StaticBoxDef road;
            road.name = "road";
            road.position = {first + kTile * static_cast<float>(i), -0.5f,
                             first + kTile * static_cast<float>(k)};
            road.size = {kTile, 1, kTile};
            engine::make_static_box(s, road);
        }
    }
}

inline vehicle::VehicleParts make_bus(engine::Scene& s, const engine::Vec3& at = {},
                                      const vehicle::VehiclePartsDef& def = {}) {
    engine::Object& bus = s.create("bus");
    bus.set_tag("Player");
    bus.transform().set_position(at + engine::Vec3{0, def.ride_height, 0});
    return vehicle::add_vehicle_parts(bus, def);
}

// 100 m north, a right-hand bend of `radius` through 90 degrees, then east to
// about 200 m in all.
inline std::vector<engine::Vec3> route_with_bend(float radius = 25) {
    std::vector<engine::Vec3> r;
    for (float z = 0; z <= 100; z += 20) r.push_back({0, 0, z});
    for (int i = 1; i <= 9; ++i) {
        const float a = engine::deg_to_rad(10.0f * static_cast<float>(i));
        r.push_back({radius - radius * std::cos(a), 0, 100 + radius * std::sin(a)});
    }
    for (float x = radius + 20; x <= radius + 60.01f; x += 20) r.push_back({x, 0, 100 + radius});
    return r;
}

class DriveFixture : public engine_test::SceneFixture {
public:
    // Loads the road and a bus, then lets the suspension settle.
    void load_bus(const std::function<void(engine::Scene&)>& more = {},
                  const vehicle::VehiclePartsDef& def = {}) {
        load([&](engine::Scene& s) {
            make_road(s, road_tiles);
            bus = make_bus(s, {}, def);
            if (more) more(s);
        });
        world.run_for(1.0, kDt);
    }
    engine::Object& bus_object() { return bus.body->object(); }
    vehicle::VehicleController& controller() { return *bus.controller; }
    float speed() { return bus.controller->forward_speed(); }
    // Steps until `done` or `seconds` of game time passed; the time it took, or -1.
    double drive_until(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            if (done()) return t;
            world.step(kDt);
        }
        return done() ? seconds : -1;
    }

    vehicle::VehicleParts bus;
    int road_tiles = 10;  // of 200 m, centred on the bus
};

}  // namespace vehicle_test
