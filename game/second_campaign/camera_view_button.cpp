/*
 * Keeps the chosen view in cross_scene, outside this object, so the button of the level loaded
 * next can start from it.
 */
#include "game/second_campaign/camera_view_button.h"

#include "game/services/cross_scene.h"

void CameraViewButton::on_start() {
    if (views) views->show_view(cross_scene::camera_view, /*cut=*/true);
}

void CameraViewButton::Next() {
    if (!views) return;
    // Steps from the view now shown, not from the stored one.
    cross_scene::camera_view = (views->shown() + 1) % kit::kCameraViewCount;
    views->show_view(cross_scene::camera_view);
}
