/*
 * Gives the trigger handlers their physics helpers: switching a touched car's body, setting the
 * bus's drag, and judging whether the bus passes a volume lengthwise or sideways.
 */
#include "game/common/bus_triggers.h"

#include <cmath>

#include "engine/object.h"
#include "engine/physics/rigid_body.h"

namespace kit {

void BusTriggerHandler::set_car_kinematic(engine::Object& car, bool kinematic) {
    if (auto* body = car.get_component<engine::RigidBody>()) body->set_kinematic(kinematic);
}

bool BusTriggerHandler::crosses_along(const engine::Collider& volume) const {
    // Below this speed (m/s) the velocity says little about the way the bus goes.
    constexpr float kMoving = 0.5f;
    // Height is dropped so that a slope does not count towards the angle.
    const auto flat = [](engine::Vec3 v) { return engine::Vec3{v.x, 0, v.z}; };
    engine::Vec3 way = flat(transform().forward());
    if (const auto* body = get_component<engine::RigidBody>()) {
        const engine::Vec3 v = flat(body->velocity());
        if (v.length() >= kMoving) way = v;
    }
    const engine::Vec3 along = flat(volume.transform().forward());
    if (way.length() < 1e-4f || along.length() < 1e-4f) return false;
    // The absolute value accepts both directions: 150 degrees gives 0.87, above the limit of about
    // 0.71, while 60 degrees gives 0.5 and fails.
    const float cos_angle = std::fabs(way.normalized().dot(along.normalized()));
    return cos_angle >= std::cos(engine::deg_to_rad(kAlongRoadDegrees));
}

void BusTriggerHandler::set_bus_drag(const LevelEvents& level, float drag) {
    component_of<engine::RigidBody>(level.bus()).set_drag(drag);
}

}  // namespace kit
