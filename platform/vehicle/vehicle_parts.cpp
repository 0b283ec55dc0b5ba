/*
 * Builds a vehicle from three components on one object, the rigid body first, and hands back
 * references to them.
 */
#include "vehicle/vehicle_parts.h"

#include "engine/object.h"

namespace vehicle {

VehicleParts add_vehicle_parts(engine::Object& vehicle, const VehiclePartsDef& def) {
    engine::RigidBodyDef body;
    body.mass = def.mass;
    body.drag = def.drag;
    body.angular_drag = 0.05f;
    body.can_sleep = false;
    engine::BoxColliderDef chassis;
    chassis.size = def.size;
    // With the default size and floor this is 3.0 * 0.5 - 0.4 = 1.1, so the box reaches from 0.4
    // below the origin to 2.6 above it.
    chassis.centre = {0, def.size.y * 0.5f - def.floor_below_origin, 0};
    chassis.friction = 0.5f;
    VehicleParts parts;
    parts.body = &vehicle.add_component<engine::RigidBody>(body);
    parts.chassis = &vehicle.add_component<engine::BoxCollider>(chassis);
    parts.controller = &vehicle.add_component<VehicleController>(def.vehicle);
    return parts;
}

}  // namespace vehicle
