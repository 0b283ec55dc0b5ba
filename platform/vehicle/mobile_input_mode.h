#pragma once
// How a phone player steers: the on-screen wheel, touch buttons, or tilting the
// device. One setting per World, which the game's input-mode buttons switch and
// the front end reads to show the matching controls; it survives scene loads.

#include <string_view>

namespace engine {
class World;
}

namespace vehicle {

enum class MobileInputMode { SteeringWheel, TouchButtons, Tilt };

MobileInputMode mobile_input_mode(engine::World& world);
void set_mobile_input_mode(engine::World& world, MobileInputMode mode);
std::string_view to_string(MobileInputMode mode);

}  // namespace vehicle
