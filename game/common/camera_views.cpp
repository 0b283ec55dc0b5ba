#include "game/common/camera_views.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "game/common/scene_array.h"

namespace kit {

void CameraViews::show_view(int number, bool cut) {
    shown_ = std::clamp(number, 0, kCameraViewCount - 1);
    apply(views[static_cast<std::size_t>(shown_)], cut);
}

void CameraViews::on_late_update() {
    const engine::Camera* own = get_component<engine::Camera>();
    const bool inside = views[static_cast<std::size_t>(shown_)].attached && own &&
                        engine::Camera::main(world()) == own;
    if (inside != body_hidden_ && body) {
        body->set_enabled(!inside);
        body_hidden_ = inside;
    }
    if (cab && cab->active_self() != inside) cab->set_active(inside);
}

void RigCameraViews::apply(const vehicle::CameraView& view, bool cut) {
    auto& rig = component_of<vehicle::CameraRig>(object());
    rig.set_view(view);
    if (cut) rig.snap();
}

}  // namespace kit
