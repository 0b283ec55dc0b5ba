/*
 * Checks camera settings before storing them and picks the camera to draw from among the active
 * components.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/render/live_components.h"

namespace engine {

void Camera::set_field_of_view(float degrees) {
    // std::clamp would pass NaN through, as its comparisons are false.
    if (std::isnan(degrees)) return;
    field_of_view_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::set_clip_planes(float near_clip, float far_clip) {
    // The negated comparisons also refuse NaN; near needs no finite test because it lies below a
    // finite far.
    if (!(near_clip > 0) || !(far_clip > near_clip) || !std::isfinite(far_clip)) {
        log_error("Camera on '" + object().name() + "': clip planes " + std::to_string(near_clip) +
                  " .. " + std::to_string(far_clip) +
                  " refused; give 0 < near < far, both finite.");
        return;
    }
    near_ = near_clip;
    far_ = far_clip;
}

Camera* Camera::main(World& world) {
    Camera* best = nullptr;
    for (Camera* c : active_components<Camera>(world)) {
        if (!c->is_active_and_enabled()) continue;
        // Strictly greater, so a tie keeps the camera found first.
        if (!best || c->depth() > best->depth()) best = c;
    }
    return best;
}

}  // namespace engine
