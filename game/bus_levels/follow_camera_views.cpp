/*
 * Turns each view's eye and look points into targetfollow's offset, angles and speed.
 */
#include "game/bus_levels/follow_camera_views.h"

#include <cmath>

#include "engine/render/camera.h"
#include "game/bus_levels/targetfollow.h"

void FollowCameraViews::apply(const vehicle::CameraView& view, bool cut) {
    auto& follow = kit::component_of<targetfollow>(object());
    // Read before the write below, or an attached view's 1 would be kept as the easing speed.
    if (eased_speed_ < 0) eased_speed_ = follow.smoothSpeed;
    cut = cut || vehicle::cuts_between(current_, view);
    current_ = view;
    const engine::Vec3 d = view.look - view.eye;
    follow.locationOffset = view.eye;
    // Looking down gives positive pitch: d = (0, -1, 1) yields 45 degrees and no turn.
    follow.rotationOffset = {engine::rad_to_deg(std::atan2(-d.y, std::hypot(d.x, d.z))),
                             engine::rad_to_deg(std::atan2(d.x, d.z)), 0};
    follow.smoothSpeed = view.attached ? 1.0f : eased_speed_;
    follow.keeps_clear = !view.attached;
    if (auto* cam = get_component<engine::Camera>()) cam->set_field_of_view(view.field_of_view);
    if (cut) follow.snap();
}
