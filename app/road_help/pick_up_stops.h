#pragma once
// The stops of the pick-up levels ("SampleScene terrain"), which their level
// file keeps in the levels' own section, for the road help to lead to: where
// passengers get on, "Bus stop"; where they get off, "Drop-off".

#include <string>
#include <vector>

#include "app/road_help/objective_tracker.h"
#include "content/level_data.h"

namespace road_help {

// Level `level` of `layout`, the level file of `scene`; none for a scene whose
// stops are the layout's own (or a section that cannot be read: the scene would
// not load either).
std::vector<MarkedStop> own_stops(const std::string& scene, const content::ModeLayout& layout,
                                  std::size_t level);

}  // namespace road_help
