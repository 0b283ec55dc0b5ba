#pragma once
// The parts that make an object a drivable vehicle: a rigid body, a chassis box
// collider and a vehicle controller, with the body's origin (its centre of mass)
// `floor_below_origin` above the chassis floor. Place the object about
// `ride_height` above the road; the suspension settles it within a second.
//
// The defaults are the package's reference vehicle, the one VehicleDef's
// defaults are tuned for: a heavy two-axle vehicle of 12 t, 12 m long.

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

struct VehiclePartsDef {
    VehicleDef vehicle{};
    float mass = 12000.0f;
    // The body's drag while nothing holds it: low enough to roll freely. A game
    // that holds a vehicle raises it and sets it back.
    float drag = 0.01f;
    engine::Vec3 size{2.55f, 3.0f, 12.0f};
    float floor_below_origin = 0.4f;
    // The height of the origin above the road at rest, for placing the vehicle.
    float ride_height = 0.69f;
};

struct VehicleParts {
    engine::Ref<engine::RigidBody> body;
    engine::Ref<engine::BoxCollider> chassis;
    engine::Ref<VehicleController> controller;
};

VehicleParts add_vehicle_parts(engine::Object& vehicle, const VehiclePartsDef& def = {});

}  // namespace vehicle
