#include "game/common/bus_triggers.h"

#include "engine/physics/rigid_body.h"

namespace kit {

void BusTriggerHandler::set_car_kinematic(engine::Object& car, bool kinematic) {
    if (auto* body = car.get_component<engine::RigidBody>()) body->set_kinematic(kinematic);
}

void BusTriggerHandler::set_bus_drag(const LevelEvents& level, float drag) {
    component_of<engine::RigidBody>(level.bus()).set_drag(drag);
}

}  // namespace kit
