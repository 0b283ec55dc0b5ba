#pragma once
// What a mode's bot driver does beyond following the level's route with the
// autopilot: the traffic-rule levels want the indicator before a turn and a stop
// at a red light. A LevelMode row names the policy its levels need, if any.

#include <memory>

#include "content/level_data.h"
#include "game/common/bus_level_controller.h"
#include "vehicle/autopilot.h"

namespace autoplay {

struct Context;

class DriverPolicy {
public:
    virtual ~DriverPolicy() = default;
    // The bot starts to drive `level` (its layout `layout`) with `autopilot`,
    // which has the full route.
    virtual void start(Context& ctx, kit::BusLevelController& level,
                       const content::LevelLayout& layout, vehicle::Autopilot& autopilot) = 0;
    // Every frame while the bot drives.
    virtual void drive(Context& ctx, kit::BusLevelController& level,
                       vehicle::Autopilot& autopilot) = 0;
};

using DriverPolicyFactory = std::unique_ptr<DriverPolicy> (*)();

}  // namespace autoplay
