/*
 * Poses the drawn wheels from the vehicle controller's numbers, keeping just the roll angle and
 * the found controller between frames.
 */
#include "game/common/wheel_poser.h"

#include <cmath>

#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "vehicle/vehicle_controller.h"

namespace kit {

void WheelPoser::on_late_update() {
    // Only the picture shows the wheels: nothing reads where they are drawn.
    if (!world().presents()) return;
    const engine::Object* bus = object().parent();
    if (!bus) return;
    // Looked up again when the reference is empty or this object has moved under another bus.
    if (!controller_ || &controller_->object() != bus) {
        controller_ = bus->get_component<vehicle::VehicleController>();
    }
    const vehicle::VehicleController* controller = controller_.get();
    if (!controller) return;
    // The floor keeps the division below finite when the radius is zero or negative.
    const float r = std::max(wheel_radius, 0.05f);
    // Distance over radius is the angle in radians: speed 10 for 0.02 s at radius 0.5 adds 0.4
    // rad, about 22.9 degrees. The wrap at 360 keeps the float precise on long drives.
    roll_degrees_ = std::fmod(
        roll_degrees_ + engine::rad_to_deg(controller->forward_speed() * time().delta_time() / r),
        360.0f);
    const engine::Quat body = bus->transform().rotation();
    const engine::Quat roll = engine::Quat::axis_angle({1, 0, 0}, roll_degrees_);
    const engine::Quat steer =
        engine::Quat::axis_angle({0, 1, 0}, controller->steer_angle_degrees());
    const std::size_t n = std::min(object().child_count(), controller->wheel_count());
    // Read right to left: roll about the axle, then steer, then turn with the bus.
    const engine::Quat front = body * steer * roll, rear = body * roll;
    for (std::size_t i = 0; i < n; ++i) {
        object().child(i).transform().set_pose(controller->wheel_position(i), i < 2 ? front : rear);
    }
}

}  // namespace kit
