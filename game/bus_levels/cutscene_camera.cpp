/*
 * Flies a camera between two poses: on_enable() starts the clock, on_update() turns elapsed time
 * into a 0 to 1 fraction, and place() poses the camera from it.
 */
#include "game/bus_levels/cutscene_camera.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/time.h"

void CutsceneCamera::on_enable() {
    started_ = time().time();
    flying_ = true;
    if (auto* cam = get_component<engine::Camera>()) cam->set_enabled(true);
    place(0);
}

void CutsceneCamera::on_update() {
    if (!flying_) return;
    // A duration of 0 or less counts as finished, which also avoids the division.
    const double t = duration > 0 ? (time().time() - started_) / duration : 1.0;
    place(static_cast<float>(std::min(t, 1.0)));
    if (t >= 1.0) {
        flying_ = false;
        if (auto* cam = get_component<engine::Camera>()) cam->set_enabled(false);
    }
}

void CutsceneCamera::place(float t) {
    // At t = 0.25 this gives 0.156, at 0.5 exactly 0.5.
    const float ease = t * t * (3 - 2 * t);  // gentle start and stop
    const engine::Vec3 at = from + (to - from) * ease;
    transform().set_position(at);
    transform().set_rotation(engine::Quat::look_rotation(look_at - at));
}
