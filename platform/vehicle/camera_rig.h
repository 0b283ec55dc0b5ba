#pragma once
// A driving camera's rig: its object follows a target by a view (where the eye
// sits and where it looks, in the target's frame) and eases in so that the
// picture never jerks. It moves only its own transform, and sets the field of
// view of an engine camera on the same object; that camera shows the view.
//
// The follow is exponential: each frame it covers 1 - exp(-sharpness x dt) of the
// way, so the feel is the same at any frame rate. It runs after the frame's
// updates on scaled time; snap() jumps to the place at once (after a teleport).
// In a world that does not present (engine/world.h) and is not heard it stays
// where it is: only the picture and the listener read the eye, and snap() still works.
//
// A view from outside the target (a chase, a view from above) reads the target's
// frame from its heading on level ground, so slopes and bumps do not tip the
// picture. An attached view (a seat inside the target) rides in the target's
// full frame with no easing: an eased eye would trail out through the body.
// Switching to or from an attached view cuts; any other change of view eases.
//
// An outside view keeps its eye out of static solids (camera_arm.h): on its arm
// from a pivot over the target, at the height the view looks at, the eye comes in
// at once where the arm meets something, and eases back out when it is clear.

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Object;
}

namespace vehicle {

struct CameraView {
    engine::Vec3 eye{0, 5.5f, -14};  // in the target's frame: x right, y up, z ahead
    engine::Vec3 look{0, 2, 4};      // the point it looks at, in the same frame
    float field_of_view = 60;        // vertical, degrees
    float position_sharpness = 4;    // 1/s
    float rotation_sharpness = 8;    // 1/s
    bool attached = false;           // rides with the target, in its full frame
};

// Whether going from one view to the other has to cut rather than ease.
inline bool cuts_between(const CameraView& from, const CameraView& to) {
    return from.attached || to.attached;
}

class CameraRig final : public engine::Behaviour {
public:
    explicit CameraRig(const CameraView& view = {}) : view_(view) {}

    void set_target(engine::Ref<engine::Object> target) { target_ = target; }
    engine::Object* target() const { return target_.get(); }
    const CameraView& view() const { return view_; }
    // Eases over to `view`, or cuts to it where cuts_between() says so.
    void set_view(const CameraView& view);

    void snap();
    // Where the rig wants to be and look, for the target's current pose.
    engine::Vec3 desired_position() const;
    engine::Vec3 look_point() const;
    // The field of view the rig's camera has now (it eases with the position).
    float field_of_view() const { return field_of_view_; }

    void on_start() override { snap(); }
    void on_late_update() override;

private:
    // The target's frame for the view: origin and rotation.
    engine::Quat frame() const;
    engine::Vec3 pivot() const;
    // `eye`, or the nearest point on the arm short of what the arm meets.
    engine::Vec3 kept_clear(const engine::Vec3& eye);
    void apply_field_of_view();

    CameraView view_;
    float field_of_view_ = view_.field_of_view;
    engine::Ref<engine::Object> target_;
};

}  // namespace vehicle
