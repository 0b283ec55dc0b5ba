#pragma once
// The scenery of a country level around its road: each kind of landscape its own
// arrangement, so that two levels are two places. All of it is drawn only (baked
// renderers, no collider), kept off the road's verges, off the spots kept open
// (start, finish, stops and the views onto them) and out of the volumes kept out
// (fail zones with their posts, stops, cut-scene volumes, hills), so a level
// plays exactly as before whatever stands around it.
//
//   Farmland   fields in crop rows behind hedges, farmsteads, hedgerow trees
//   Village    houses in gardens along the road, a church, fields beyond
//   Savanna    dry grass, acacias, rocks and flat hills: the camp's country
//   Riverside  a river under the road with a bridge's parapets, willows, meadows
//   Woods      a forest of firs, broadleaves and birches close to the road
//   Pasture    walled pastures with sheep, lone trees, high hills

#include <vector>

#include "content/level_data.h"
#include "engine/math.h"
#include "engine/object.h"

namespace content {

enum class Landscape { Farmland, Village, Savanna, Riverside, Woods, Pasture };

struct LandscapePlan {
    std::vector<engine::Vec3> road;
    float road_width = 10;
    std::vector<engine::Vec3> keep_clear;
    std::vector<Volume> keep_out;
    Landscape kind = Landscape::Farmland;
    unsigned seed = 1;
};

// The scenery under `parent` as one child, "Landscape".
engine::Object& make_landscape(engine::Object& parent, const LandscapePlan& plan);

}  // namespace content
