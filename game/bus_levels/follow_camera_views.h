#pragma once
// The camera-view button's views on a camera that targetfollow moves (Mode 2): a
// view becomes the follower's offsets, its eye the location and its look the
// pitch and turn. A seat inside the bus makes the follower ride with the bus
// (smoothSpeed 1), since an eased eye would trail out through the body; the other
// views ease at the speed the scene gave it.

#include "game/common/camera_views.h"

class FollowCameraViews final : public kit::CameraViews {
protected:
    void apply(const vehicle::CameraView& view, bool cut) override;

private:
    vehicle::CameraView current_;
    float eased_speed_ = -1;  // the scene's smoothSpeed, read on the first view
};
