/*
 * Places the bus's wheels each late update from the parent's vehicle controller, rolling them by
 * distance travelled and steering the front pair.
 */
#include "content/wheel_poser.h"

#include <cmath>

#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "vehicle/vehicle_controller.h"

namespace content {

void WheelPoser::on_late_update() {
    const engine::Object* bus = object().parent();
    const auto* controller = bus ? bus->get_component<vehicle::VehicleController>() : nullptr;
    if (!controller) return;
    const float r = std::max(wheel_radius, 0.05f);
    // Distance over radius is the angle in radians: 10 m/s for 0.02 s at radius 0.5 gives 0.4,
    // about 23 degrees. Reversing makes it negative.
    roll_degrees_ = std::fmod(
        roll_degrees_ + engine::rad_to_deg(controller->forward_speed() * time().delta_time() / r),
        360.0f);
    const engine::Quat body = bus->transform().rotation();
    const engine::Quat roll = engine::Quat::axis_angle({1, 0, 0}, roll_degrees_);
    const engine::Quat steer =
        engine::Quat::axis_angle({0, 1, 0}, controller->steer_angle_degrees());
    const std::size_t n = std::min(object().child_count(), controller->wheel_count());
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform& wheel = object().child(i).transform();
        wheel.set_position(controller->wheel_position(i));
        // Children 0 and 1 steer, so child order must match the controller's wheel order.
        wheel.set_rotation(i < 2 ? body * steer * roll : body * roll);
    }
}

}  // namespace content
