#include "vehicle/camera_rig.h"

#include <cmath>

#include "engine/object.h"
#include "engine/time.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;

namespace {

Quat nlerp(const Quat& a, Quat b, float t) {
    // The short way round: q and -q are the same rotation.
    if (a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z < 0) b = {-b.w, -b.x, -b.y, -b.z};
    return Quat{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                a.z + (b.z - a.z) * t}
        .normalized();
}

}  // namespace

Vec3 CameraRig::target_heading() const {
    const engine::Object* t = target_.get();
    Vec3 f = t ? t->transform().forward() : Vec3::forward();
    f.y = 0;
    return f.length() > 1e-4f ? f.normalized() : Vec3::forward();
}

Vec3 CameraRig::desired_position() const {
    const engine::Object* t = target_.get();
    if (!t) return transform().position();
    return t->transform().position() - target_heading() * def_.distance + Vec3{0, def_.height, 0};
}

Vec3 CameraRig::look_point() const {
    const engine::Object* t = target_.get();
    if (!t) return transform().position() + transform().forward();
    return t->transform().position() + target_heading() * def_.look_ahead +
           Vec3{0, def_.look_height, 0};
}

void CameraRig::snap() {
    if (!target_) return;
    transform().set_position(desired_position());
    transform().set_rotation(Quat::look_rotation(look_point() - desired_position()));
}

void CameraRig::on_late_update() {
    if (!target_) return;
    const float dt = time().delta_time();
    if (dt <= 0) return;
    engine::Transform& t = transform();
    const float move = 1.0f - std::exp(-def_.position_sharpness * dt);
    const Vec3 p = t.position() + (desired_position() - t.position()) * move;
    t.set_position(p);
    const float turn = 1.0f - std::exp(-def_.rotation_sharpness * dt);
    t.set_rotation(nlerp(t.rotation(), Quat::look_rotation(look_point() - p), turn));
}

}  // namespace vehicle
