#include "game/common/camera_views.h"

#include <algorithm>

#include "game/common/scene_array.h"

namespace kit {

void CameraViews::show_view(int number, bool cut) {
    shown_ = std::clamp(number, 0, kCameraViewCount - 1);
    apply(views[static_cast<std::size_t>(shown_)], cut);
}

void RigCameraViews::apply(const vehicle::CameraView& view, bool cut) {
    auto& rig = component_of<vehicle::CameraRig>(object());
    rig.set_view(view);
    if (cut) rig.snap();
}

}  // namespace kit
