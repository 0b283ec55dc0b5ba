/*
 * Makes the world's sky material on first request; reading the hour never makes one, so it works
 * on a const world and answers the default hour without a sky.
 */
#include "engine/render/sky.h"

#include "engine/render/daylight.h"
#include "engine/world.h"

namespace engine {

Material& sky_material(World& world) {
    auto& sky = world.render_settings().sky;
    if (!sky) sky = Material::make("Sky", Color::rgb(0.55f, 0.75f, 0.95f));
    return *sky;
}

float time_of_day(const World& world) {
    const auto& sky = world.render_settings().sky;
    return sky ? sky->get_float(kTimeOfDay, kDefaultTimeOfDay) : kDefaultTimeOfDay;
}

void set_time_of_day(Material& sky, float hours) {
    sky.set_float(kTimeOfDay, hours);
}

}  // namespace engine
