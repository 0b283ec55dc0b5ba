#pragma once
// A chase camera's rig: its object follows a target from behind and above and
// looks a little over it, easing in so that the view never jerks. It moves only
// its own transform; an engine camera on the same object (or a child) shows the
// view.
//
// The follow is exponential: each frame it covers 1 - exp(-sharpness x dt) of the
// way, so the feel is the same at any frame rate. It runs after the frame's
// updates on scaled time; snap() jumps to the place at once (after a teleport).

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Object;
}

namespace vehicle {

struct CameraRigDef {
    float distance = 14.0f;           // behind the target, along its heading
    float height = 5.5f;              // above the target's origin
    float look_height = 2.0f;         // the point above the target's origin it looks at
    float look_ahead = 4.0f;          // and that far ahead of it
    float position_sharpness = 4.0f;  // 1/s
    float rotation_sharpness = 8.0f;  // 1/s
};

class CameraRig final : public engine::Behaviour {
public:
    explicit CameraRig(const CameraRigDef& def = {}) : def_(def) {}

    void set_target(engine::Ref<engine::Object> target) { target_ = target; }
    engine::Object* target() const { return target_.get(); }
    CameraRigDef& def() { return def_; }

    void snap();
    // Where the rig wants to be and look, for the target's current pose.
    engine::Vec3 desired_position() const;
    engine::Vec3 look_point() const;

    void on_start() override { snap(); }
    void on_late_update() override;

private:
    engine::Vec3 target_heading() const;

    CameraRigDef def_;
    engine::Ref<engine::Object> target_;
};

}  // namespace vehicle
