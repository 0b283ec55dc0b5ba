#pragma once
// The parts that make an object a drivable bus: a 12 t rigid body, a chassis box
// collider and a vehicle controller, with the body's origin (its centre of mass)
// 0.4 m above the chassis floor. Place the object about `ride_height` above the
// road; the suspension settles it within a second.
//
// RearLamps shows a vehicle's brake lamps while its controller brakes and its
// reverse lamps while it is in reverse, whoever drives (the player, the bot).

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_def.h"

namespace engine {
class Object;
}

namespace vehicle {

struct BusDef {
    VehicleDef vehicle{};
    float mass = 12000.0f;
    engine::Vec3 size{2.55f, 3.0f, 12.0f};
    float floor_below_origin = 0.4f;
    // The height of the origin above the road at rest, for placing the bus.
    float ride_height = 0.69f;
};

struct BusParts {
    engine::Ref<engine::RigidBody> body;
    engine::Ref<engine::BoxCollider> chassis;
    engine::Ref<VehicleController> controller;
};

BusParts add_bus_parts(engine::Object& bus, const BusDef& def = {});

// On the vehicle's object, beside its VehicleController. The lamps are scene
// objects (either may be null); only their active flag is set, and only when it
// changes. Checked after every frame's updates, so a lamp shows the inputs the
// frame ended with.
class RearLamps final : public engine::Behaviour {
public:
    engine::Ref<engine::Object> brake_lamps;
    engine::Ref<engine::Object> reverse_lamps;

    void on_late_update() override;

private:
    engine::Ref<VehicleController> controller_;
};

}  // namespace vehicle
