/*
 * Adds a bus's physics and control components to an object, and switches its lamp objects from the
 * controller's state.
 */
#include "vehicle/bus_parts.h"

#include "engine/object.h"

namespace vehicle {

BusParts add_bus_parts(engine::Object& bus, const BusDef& def) {
    engine::RigidBodyDef body;
    body.mass = def.mass;
    body.drag = 0.01f;  // the driving value every level releases the bus with
    body.angular_drag = 0.05f;
    body.can_sleep = false;
    engine::BoxColliderDef chassis;
    chassis.size = def.size;
    // Puts the box's bottom floor_below_origin under the origin: with the defaults the centre is
    // 1.5 - 0.4 = 1.1 up, and 1.1 - 1.5 = -0.4.
    chassis.centre = {0, def.size.y * 0.5f - def.floor_below_origin, 0};
    chassis.friction = 0.5f;
    BusParts parts;
    parts.body = &bus.add_component<engine::RigidBody>(body);
    parts.chassis = &bus.add_component<engine::BoxCollider>(chassis);
    parts.controller = &bus.add_component<VehicleController>(def.vehicle);
    return parts;
}

namespace {

void show_if(const engine::Ref<engine::Object>& lamps, bool on) {
    if (engine::Object* o = lamps.get(); o && o->active_self() != on) o->set_active(on);
}

}  // namespace

void RearLamps::on_late_update() {
    const VehicleController* c = controller_.get();
    // Looked up again each frame until found, so the controller may be added after the lamps.
    if (!c) {
        controller_ = get_component<VehicleController>();
        c = controller_.get();
        if (!c) return;
    }
    show_if(brake_lamps, c->braking());
    show_if(reverse_lamps, c->in_reverse());
}

}  // namespace vehicle
