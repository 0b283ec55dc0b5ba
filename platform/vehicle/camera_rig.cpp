#include "vehicle/camera_rig.h"

#include <cmath>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/world.h"
#include "vehicle/camera_arm.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;

Quat CameraRig::frame() const {
    const engine::Object* t = target_.get();
    if (!t) return Quat::identity();
    if (view_.attached) return t->transform().rotation();
    Vec3 f = t->transform().forward();
    f.y = 0;
    // A target pointing straight up or down has no heading left once flattened, so world forward
    // stands in.
    return Quat::look_rotation(f.length() > 1e-4f ? f.normalized() : Vec3::forward());
}

Vec3 CameraRig::desired_position() const {
    const engine::Object* t = target_.get();
    if (!t) return transform().position();
    return t->transform().position() + frame().rotate(view_.eye);
}

Vec3 CameraRig::pivot() const {
    const engine::Object* t = target_.get();
    if (!t) return transform().position();
    return t->transform().position() + frame().rotate(Vec3{0, view_.look.y, 0});
}

Vec3 CameraRig::kept_clear(const Vec3& eye) {
    // A seat rides inside the target, where its own walls are not in the way.
    if (view_.attached || !target_) return eye;
    return clear_eye(world(), pivot(), eye);
}

Vec3 CameraRig::look_point() const {
    const engine::Object* t = target_.get();
    if (!t) return transform().position() + transform().forward();
    return t->transform().position() + frame().rotate(view_.look);
}

void CameraRig::set_view(const CameraView& view) {
    const bool cut = cuts_between(view_, view);
    view_ = view;
    if (cut) snap();
}

void CameraRig::apply_field_of_view() {
    if (auto* cam = get_component<engine::Camera>()) cam->set_field_of_view(field_of_view_);
}

void CameraRig::snap() {
    field_of_view_ = view_.field_of_view;
    apply_field_of_view();
    if (!target_) return;
    const Vec3 eye = kept_clear(desired_position());
    transform().set_position(eye);
    transform().set_rotation(Quat::look_rotation(look_point() - eye, frame().rotate(Vec3::up())));
}

void CameraRig::on_late_update() {
    // The rig moves only the eye that the picture is drawn from; a world that
    // does not present has no picture.
    if (!target_ || !(world().presents() || world().audio().heard)) return;
    if (view_.attached) {
        snap();
        return;
    }
    const float dt = time().delta_time();
    if (dt <= 0) return;
    engine::Transform& t = transform();
    const float move = 1.0f - std::exp(-view_.position_sharpness * dt);
    // Eased out to the view's place, but in at once where the arm meets something.
    const Vec3 p = kept_clear(t.position() + (desired_position() - t.position()) * move);
    t.set_position(p);
    field_of_view_ += (view_.field_of_view - field_of_view_) * move;
    apply_field_of_view();
    const float turn = 1.0f - std::exp(-view_.rotation_sharpness * dt);
    t.set_rotation(engine::nlerp(t.rotation(), Quat::look_rotation(look_point() - p), turn));
}

}  // namespace vehicle
