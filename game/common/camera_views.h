#pragma once
// The level camera's views, by the number the camera-view button steps through:
// 0 the chase, 1 a closer chase, 2 the driver's seat, 3 high above the bus. The
// scene fills `views` for the bus it drives; a level controller only says which
// number to show (BusLevelController::Cam_PNG), and the number the player chose
// last is kept for the next level in cross_scene::camera_view.
//
// A camera shows its views through what follows the bus on it: the vehicle
// package's rig (RigCameraViews) or a mode's own follower (a class of its own in
// that mode's folder).

#include <array>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "vehicle/camera_rig.h"

namespace kit {

inline constexpr int kCameraViewCount = 4;

class CameraViews : public engine::Behaviour {
public:
    std::array<vehicle::CameraView, kCameraViewCount> views;
    // While a seat view is on screen the bus's own body is not drawn, since its
    // tinted glass would darken the road, and `cab` (the dashboard, pillars and
    // roof edge around the driver's eyes) stands in for it. Either may be null.
    engine::Ref<engine::Renderer> body;
    engine::Ref<engine::Object> cab;

    // Eases over to view `number` (0..3, held within), or cuts where a seat inside
    // the bus is at either end; `cut` cuts anyway (a level that opens on it).
    void show_view(int number, bool cut = false);
    int shown() const { return shown_; }

    // Another camera in front (a boarding or arrival view) sees the bus from
    // outside, body and all; the check runs after the frame's updates, where the
    // level switches its cameras.
    void on_late_update() override;

protected:
    virtual void apply(const vehicle::CameraView& view, bool cut) = 0;

private:
    int shown_ = 0;
    bool body_hidden_ = false;  // by this, so only this gives it back
};

// The views on the vehicle::CameraRig of the same object.
class RigCameraViews final : public CameraViews {
protected:
    void apply(const vehicle::CameraView& view, bool cut) override;
};

}  // namespace kit
