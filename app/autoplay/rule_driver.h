#pragma once
// The driver of the traffic-rule levels who obeys the rules, as the level's
// volumes ask: the indicator of a turn goes on 50 m before its rule check and
// off again once the bus is past it; at a signal check the bus stops short of
// the stop line while the light is red, and drives on when it turns green.
//
// It sees what a player sees: the rule checks' places on the road (the level
// file), the indicator the dashboard shows, and the colour of the light.

#include <memory>
#include <vector>

#include "app/autoplay/driver_policy.h"
#include "vehicle/indicator.h"

namespace autoplay {

class RuleObeyingDriver : public DriverPolicy {
public:
    // Before a turn's check the indicator goes on this far ahead (metres of route).
    static constexpr float kSignalAhead = 50.0f;
    // The bus's centre stops this far short of a signal check's centre.
    static constexpr float kStopShort = 10.0f;

    static std::unique_ptr<DriverPolicy> make() { return std::make_unique<RuleObeyingDriver>(); }

    void start(Context& ctx, kit::BusLevelController& level, const content::LevelLayout& layout,
               vehicle::Autopilot& autopilot) override;
    void drive(Context& ctx, kit::BusLevelController& level,
               vehicle::Autopilot& autopilot) override;

private:
    struct Turn {
        float at;  // arc length of the check along the route
        vehicle::Indicator side;
    };
    struct StopLine {
        float at;  // where the bus's centre stops
    };

    void indicate(Context& ctx, kit::BusLevelController& level, float along);
    void hold_at_red(Context& ctx, kit::BusLevelController& level, vehicle::Autopilot& autopilot,
                     float along);

    std::vector<engine::Vec3> route_;
    std::vector<Turn> turns_;
    std::vector<StopLine> stops_;
    bool holding_ = false;
};

}  // namespace autoplay
