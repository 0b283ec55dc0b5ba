#pragma once
// The place around a level's road, generated from the road's line in the level
// data: nothing is placed by hand, so a level whose road changes gets a city that
// fits it.
//
// A city (make_city): the road as one seamless ribbon with pavements and kerbs on
// both sides; blocks of buildings of varied height and colour set back behind the
// pavements, in two rows, never over the road (bends included); street lights and
// trees along the pavements; a zebra crossing at each passenger stop; a sign post
// before each toll plaza and rule check; the toll plazas' booths and canopies.
// The countryside (make_countryside), for country levels: the road with verges
// and the level's own landscape (landscape.h).
//
// What stands still is baked into a few renderers of fixed parts, one per stretch
// of road and side (engine::Renderer::set_parts), so that the window draws and
// culls it in large pieces. The same plan and seed always give the same place.

#include <vector>

#include "content/city/landscape.h"
#include "content/level_data.h"
#include "engine/math.h"
#include "engine/object.h"

namespace content {

// The height of the pavements above the road (and the ground).
inline constexpr float kKerbHeight = 0.15f;
inline constexpr float kPavementWidth = 4.0f;

struct CityPlan {
    std::vector<engine::Vec3> road;  // the centre line
    float road_width = 12;
    std::vector<Pose> stops;          // where buses stop for passengers: crossings, a clear kerb
    std::vector<Volume> toll_plazas;  // booths across the road there
    std::vector<Volume> warnings;     // a sign at the kerb beside each
    std::vector<engine::Vec3> keep_clear;  // spots left open (start, finish)
    unsigned seed = 1;
};

// The plan of a bus level: its road, stop, toll plazas, the signs before them and
// before its checkpoints' rule checks (`warnings`, e.g. Mode 3's), start and finish.
CityPlan city_plan(const LevelLayout& level, float road_width, unsigned seed,
                   const std::vector<Volume>& rule_checks = {});

// Builds the city under `parent` as one child, "City", and returns it: child 0 the
// road, then the toll plazas' booths, then the baked stretches.
engine::Object& make_city(engine::Object& parent, const CityPlan& plan);

struct CountryPlan {
    std::vector<engine::Vec3> road;
    float road_width = 10;
    std::vector<engine::Vec3> keep_clear;
    std::vector<Volume> keep_out;  // fail zones, stops: nothing stands in them
    Landscape kind = Landscape::Farmland;
    unsigned seed = 1;
};

// The countryside under `parent` as one child, "Countryside".
engine::Object& make_countryside(engine::Object& parent, const CountryPlan& plan);

}  // namespace content
