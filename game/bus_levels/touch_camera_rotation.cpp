/*
 * Converts pointer movement to a turn while held and lets the last amount and direction run on
 * after release; f_difX and i_direction carry the drag over into the drift.
 */
#include "game/bus_levels/touch_camera_rotation.h"

#include <cmath>

#include "engine/input.h"
#include "engine/transform.h"

void TouchCameraRotation::turn(float degrees) {
    engine::Transform& t = transform();
    t.set_local_rotation(t.local_rotation() *
                         engine::Quat::axis_angle(engine::Vec3::up(), degrees));
}

void TouchCameraRotation::on_update() {
    const engine::Input& in = input();
    const float m = in.pointer_axis_x() * kMouseXPerScreenWidth;  // "Mouse X"
    if (in.pointer_down()) {
        f_difX = 0;
        return;
    }
    if (in.pointer_held()) {
        f_difX = std::fabs(f_lastX - m);
        if (f_lastX < m) {
            i_direction = -1;
            turn(-f_difX / 10);
        }
        if (f_lastX > m) {
            i_direction = 1;
            turn(f_difX / 10);
        }
        // Stored negated, so the next difference is a sum: movements of 3 and then 2 give |-3 - 2|
        // = 5, a turn of -0.5 degrees.
        f_lastX = -m;
        return;
    }
    if (f_difX > 0.5f) f_difX -= 0.05f;
    if (f_difX < 0.5f) f_difX += 0.05f;
    turn(f_difX * static_cast<float>(i_direction) / 10);
}
