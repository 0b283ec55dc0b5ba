#pragma once
// The "MOde_Raxo" levels' own section of content/levels/gameplay.json:
//
//   "section": {
//     "stop_tag":    the tag of its one stop: "mid", "lion", "mid3", "mid4", "mid5"
//     "destination": what stands at its finish: school, camp, village, farm, park
//     "fail_zones":  [volume...] where leaving the road ends the level
//     "intro":       {"from", "to", "look_at"} the introduction's camera flight
//     "appears_at":  pose, level 0 only: where its bus appears after the flight
//   }
//
// The levels are five, one per introduction of Gameplay, and every stop tag is
// in exactly one of them: the trigger handler runs each stop once, and a scene
// without one of them would leave its scene object with nothing to show.

#include <optional>
#include <string>
#include <vector>

#include "content/level_data.h"

namespace content::gameplay_scene {

inline constexpr std::size_t kGameplayLevels = 5;

struct Level {
    const LevelLayout* layout = nullptr;
    std::string stop_tag;
    std::string destination;
    std::vector<Volume> fail_zones;
    engine::Vec3 intro_from{};
    engine::Vec3 intro_to{};
    engine::Vec3 intro_look_at{};
    std::optional<Pose> appears_at;
};

// Reads every level's section. Throws std::runtime_error, "gameplay.json: "
// and then the first field that is wrong, or the stop tag that is missing or
// given twice. The levels point into `layout`, which must outlive them.
std::vector<Level> read_levels(const ModeLayout& layout);
// The level whose stop carries `tag`.
const Level& level_with_stop(const std::vector<Level>& levels, const std::string& tag);

}  // namespace content::gameplay_scene
