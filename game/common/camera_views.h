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
#include "vehicle/camera_rig.h"

namespace kit {

inline constexpr int kCameraViewCount = 4;

class CameraViews : public engine::Behaviour {
public:
    std::array<vehicle::CameraView, kCameraViewCount> views;

    // Eases over to view `number` (0..3, held within), or cuts where a seat inside
    // the bus is at either end; `cut` cuts anyway (a level that opens on it).
    void show_view(int number, bool cut = false);
    int shown() const { return shown_; }

protected:
    virtual void apply(const vehicle::CameraView& view, bool cut) = 0;

private:
    int shown_ = 0;
};

// The views on the vehicle::CameraRig of the same object.
class RigCameraViews final : public CameraViews {
protected:
    void apply(const vehicle::CameraView& view, bool cut) override;
};

}  // namespace kit
