#pragma once
// The world's sky material, made on first use, so game code that changes the sky
// (its tint, a named float) never meets a null material. A sky material also says
// the hour it shows ("_TimeOfDay", in hours): a scene's evening sky is an evening
// for the sun, the lamps and the haze too (daylight.h).

#include <string_view>

#include "engine/render/material.h"

namespace engine {

class World;

Material& sky_material(World& world);

inline constexpr std::string_view kTimeOfDay = "_TimeOfDay";

// The hour of the world's sky: kDefaultTimeOfDay without a sky or an hour set.
float time_of_day(const World& world);
void set_time_of_day(Material& sky, float hours);

}  // namespace engine
