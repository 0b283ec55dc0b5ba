#pragma once
// The direction indicators of a vehicle: one state at a time, as on a real
// stalk, with the hazard lights as the fourth.

#include <cmath>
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

// The lamps blink on scaled game time (so they hold while the game is frozen),
// on for the first half of each period: 1.25 Hz.
inline constexpr double kIndicatorBlinkPeriod = 0.8;

// Whether the lamps of one side glow at game time `t`.
inline bool indicator_lit(Indicator i, bool left_side, double t) {
    const bool side =
        i == Indicator::Hazard || i == (left_side ? Indicator::Left : Indicator::Right);
    return side && std::fmod(t, kIndicatorBlinkPeriod) < kIndicatorBlinkPeriod / 2;
}

}  // namespace vehicle
