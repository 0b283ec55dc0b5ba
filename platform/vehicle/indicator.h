#pragma once
// The direction indicators of a vehicle: one state at a time, as on a real
// stalk, with the hazard lights as the fourth.

#include <string_view>

namespace vehicle {

enum class Indicator { Off, Left, Right, Hazard };

constexpr std::string_view to_string(Indicator i) {
    switch (i) {
        case Indicator::Off:
            return "off";
        case Indicator::Left:
            return "left";
        case Indicator::Right:
            return "right";
        case Indicator::Hazard:
            return "hazard";
    }
    return "?";
}

}  // namespace vehicle
