#include "game/bus_levels/targetfollow.h"

#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/services/cross_scene.h"
#include "vehicle/camera_arm.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// The arm's pivot over the bus's origin: about its roof, where the chase looks.
constexpr float kPivotHeight = 2.0f;

// Quaternions take half the angle; the axis must have length 1 for the result to be a rotation.
engine::Quat about(const engine::Vec3& axis, float radians) {
    const float s = std::sin(radians * 0.5f);
    return {std::cos(radians * 0.5f), axis.x * s, axis.y * s, axis.z * s};
}

// Turned about z first, then x, then y.
engine::Quat euler_degrees(const engine::Vec3& degrees) {
    const engine::Vec3 r = degrees * kDegreesToRadians;
    return about(engine::Vec3::up(), r.y) * about(engine::Vec3::right(), r.x) *
           about(engine::Vec3::forward(), r.z);
}

}  // namespace

engine::Vec3 targetfollow::desired_position(const engine::Object& bus) const {
    const engine::Transform& t = bus.transform();
    return t.position() + t.rotation().rotate(locationOffset);
}

engine::Quat targetfollow::desired_rotation(const engine::Object& bus) const {
    // The offset is the right-hand factor, so it turns about the bus's own axes, not the world's.
    return bus.transform().rotation() * euler_degrees(rotationOffset);
}

void targetfollow::on_fixed_update() {
    const engine::Object& bus = target[cross_scene::selected_bus];
    const float s = std::clamp(smoothSpeed, 0.0f, 1.0f);
    engine::Transform& self = transform();
    const engine::Vec3 at = self.position();
    self.set_position(kept_clear(bus, at + (desired_position(bus) - at) * s));
    self.set_rotation(engine::nlerp(self.rotation(), desired_rotation(bus), s));
}

void targetfollow::snap() {
    const engine::Object& bus = target[cross_scene::selected_bus];
    transform().set_position(kept_clear(bus, desired_position(bus)));
    transform().set_rotation(desired_rotation(bus));
}

engine::Vec3 targetfollow::kept_clear(const engine::Object& bus, const engine::Vec3& eye) {
    // Only the picture and the listener read the eye; a world with neither keeps
    // its steps free of the arm's rays.
    if (!keeps_clear || !(world().presents() || world().audio().heard)) return eye;
    const engine::Transform& t = bus.transform();
    return vehicle::clear_eye(world(), t.position() + t.rotation().rotate({0, kPivotHeight, 0}),
                              eye);
}
