#include "game/common/camera_views.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/common/scene_array.h"

namespace kit {

void CameraViews::show_view(int number, bool cut) {
    shown_ = std::clamp(number, 0, kCameraViewCount - 1);
    apply(views[static_cast<std::size_t>(shown_)], cut);
}

void CameraViews::on_late_update() {
    // Which of the body and the cab is drawn is only the picture's, and is put
    // right every frame the world presents.
    if (!world().presents()) return;
    // Only a seat view asks which camera is on screen: this runs every frame,
    // and finding the camera is a look-up.
    const auto on_screen = [this] {
        const engine::Camera* own = get_component<engine::Camera>();
        return own && engine::Camera::main(world()) == own;
    };
    const bool inside = views[static_cast<std::size_t>(shown_)].attached && on_screen();
    if (inside != body_hidden_ && body) {
        body->set_enabled(!inside);
        body_hidden_ = inside;
    }
    engine::Object* seat_cab = cab.get();
    if (seat_cab && seat_cab->active_self() != inside) seat_cab->set_active(inside);
}

void RigCameraViews::apply(const vehicle::CameraView& view, bool cut) {
    auto& rig = component_of<vehicle::CameraRig>(object());
    rig.set_view(view);
    if (cut) rig.snap();
}

}  // namespace kit
