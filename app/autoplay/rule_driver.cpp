#include "app/autoplay/rule_driver.h"

#include "app/autoplay/autoplay.h"
#include "content/mode3_layout.h"
#include "vehicle/route.h"
#include "vehicle/vehicle_controller.h"

namespace autoplay {

namespace {

using vehicle::Indicator;

// Past a check by this much (the bus's centre), its turn is behind the bus.
constexpr float kPastCheck = 5.0f;
// The bus's centre this far past its stop point has its front on the check.
constexpr float kPastStop = 2.0f;

const char* button_of(Indicator side) {
    switch (side) {
        case Indicator::Left:
            return "Left Indicator";
        case Indicator::Right:
            return "Right Indicator";
        case Indicator::Hazard:
            return "Hazard";
        case Indicator::Off:
            break;
    }
    return nullptr;
}

}  // namespace

void RuleObeyingDriver::start(Context& /*ctx*/, kit::LevelEvents& level,
                              const content::LevelLayout& layout,
                              vehicle::Autopilot& /*autopilot*/) {
    route_ = layout.route;
    turns_.clear();
    stops_.clear();
    holding_ = false;
    const content::Mode3Level rules =
        content::parse_mode3_level(layout, static_cast<std::size_t>(level.level()));
    const vehicle::Route route(route_);
    for (const content::TaggedVolume* check : rules.rule_checks()) {
        const float at = route.project(check->volume.pose.position).along;
        if (check->tag == "Rule_Chek") turns_.push_back({at, Indicator::Right});
        if (check->tag == "Rule_ChekL2") turns_.push_back({at, Indicator::Left});
        if (check->tag == "rulechek3" || check->tag == "rulechek5") {
            stops_.push_back({at - kStopShort});
        }
    }
}

void RuleObeyingDriver::drive(Context& ctx, kit::LevelEvents& level,
                              vehicle::Autopilot& autopilot) {
    const float along = autopilot.progress();
    indicate(ctx, level, along);
    hold_at_red(ctx, level, autopilot, along);
}

// The indicator of the next turn from kSignalAhead before its check until the
// bus is past it; off between turns.
void RuleObeyingDriver::indicate(Context& ctx, kit::LevelEvents& level, float along) {
    Indicator wanted = Indicator::Off;
    for (const Turn& t : turns_) {
        if (along > t.at + kPastCheck) continue;
        if (along >= t.at - kSignalAhead) wanted = t.side;
        break;
    }
    auto* vehicle = level.bus().get_component<vehicle::VehicleController>();
    if (!vehicle) return;
    const Indicator now = vehicle->indicator();
    if (now == wanted) return;
    // A button switches its own side on, or off when it is on.
    const char* button = button_of(wanted == Indicator::Off ? now : wanted);
    if (button && ctx.press(button)) {
        ctx.bot.note(std::string("driver: indicator ") +
                     std::string(vehicle::to_string(vehicle->indicator())));
    }
}

// Short of the next stop line while its light is red; the full route once green.
void RuleObeyingDriver::hold_at_red(Context& ctx, kit::LevelEvents& level,
                                    vehicle::Autopilot& autopilot, float along) {
    const StopLine* next = nullptr;
    for (const StopLine& s : stops_) {
        if (along < s.at + kPastStop) {
            next = &s;
            break;
        }
    }
    const bool hold = next && next->at > 0 && level.signal_red();
    if (hold == holding_) return;
    holding_ = hold;
    if (hold) {
        const vehicle::Route route(route_);
        std::vector<engine::Vec3> to_line;
        for (std::size_t i = 0; i < route_.size() && route.along_at(i) < next->at; ++i) {
            to_line.push_back(route_[i]);
        }
        to_line.push_back(route.point_at(next->at));
        autopilot.set_route(std::move(to_line));
        ctx.bot.note("driver: red light, stopping at the line");
    } else {
        autopilot.set_route(route_);
        ctx.bot.note("driver: green light, driving on");
    }
}

}  // namespace autoplay
