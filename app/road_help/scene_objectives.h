#pragma once
// What the second campaign's level files keep of their objectives in the
// levels' own sections, for the road help: the pick-up levels' stops ("SampleScene
// terrain"), where passengers get on ("Bus stop") or off ("Drop-off"); and what
// the school-bus levels' one stop is ("MOde_Raxo"): a stop for passengers, or a
// crossing where the bus waits for lions or children to cross.

#include <string>
#include <vector>

#include "app/road_help/objective_tracker.h"
#include "content/level_data.h"

namespace road_help {

struct SceneObjectives {
    std::vector<MarkedStop> stops;  // beyond the layout's own
    std::string stop_label;         // of the layout's own stop; empty: "Bus stop"
};

// Level `level` of `layout`, the level file of `scene`; nothing for a scene whose
// layout says it all (or a section that cannot be read: the scene would not load
// either).
SceneObjectives scene_objectives(const std::string& scene, const content::ModeLayout& layout,
                                 std::size_t level);

}  // namespace road_help
