#pragma once
// Drives a level's route the way a person at the keyboard does: Up to go, Down
// to slow down, Left and Right held in bursts to steer toward a point a little
// ahead on the road. Slow and unsteady, but it gets the bus to the stops, the
// toll plazas and the finish through the keys alone, so that a run of it is
// nothing but input and plays again from a replay file.

#include <optional>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "content/level_data.h"
#include "engine/math.h"

namespace engine {
class World;
}

namespace autoplay {

struct DrivingKeys {
    const char* throttle = nullptr;  // "Up", "Down" or none
    const char* steer = nullptr;     // "Left", "Right" or none
};

class KeyDriver {
public:
    static constexpr float kCruise = 8.0f;  // m/s, about 30 km/h

    explicit KeyDriver(content::ContentPaths paths) : paths_(std::move(paths)) {}

    // What to hold now to follow the active level's route; none when no level
    // hands the bus to the player.
    std::optional<DrivingKeys> keys(engine::World& world);

    // The pure rule: the bus at `position` heading `forward` at `speed` m/s
    // along `route` (route.h's points).
    static DrivingKeys follow(const std::vector<engine::Vec3>& route, engine::Vec3 position,
                              engine::Vec3 forward, float speed);

private:
    const std::vector<engine::Vec3>* route_of(engine::World& world, int level);

    content::ContentPaths paths_;
    std::string scene_;  // whose layout is loaded
    std::optional<content::ModeLayout> layout_;
};

}  // namespace autoplay
