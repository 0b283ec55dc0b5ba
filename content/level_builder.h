#pragma once
// One Mode-1-style level root from its layout:
//   child 0 "After Boarding": what opens once the passengers are aboard (toll
//           plaza markers and plazas, checkpoints, the finish)
//   child 1 the passenger stop's "pas_UP" volume
//   then the city around the road (content/city/city.h: the road, its toll plazas'
//   booths, buildings, street lights and trees) and the traffic root (the
//   controller's `traffic` entry).
// The root is built hidden; the controller shows the selected level.

#include "content/level_data.h"
#include "engine/object.h"

namespace content {

struct LevelObjects {
    engine::Object* root = nullptr;
    engine::Object* traffic = nullptr;
};

LevelObjects build_level(engine::Object& levels, const LevelLayout& level, float road_width,
                         int index);

// A checkpoint marker (outer ring, inner disc, pass effect, trigger) of the given
// member type (Chakpoint, Chakpoint_NEw, Chakpoin).
template <class Member>
void make_checkpoint(engine::Object& parent, const std::string& name, const Volume& volume);

}  // namespace content
