/*
 * Fills an empty sky slot with a light blue material on first use.
 */
#include "engine/render/sky.h"

#include "engine/world.h"

namespace engine {

Material& sky_material(World& world) {
    auto& sky = world.render_settings().sky;
    if (!sky) sky = Material::make("Sky", Color::rgb(0.55f, 0.75f, 0.95f));
    return *sky;
}

}  // namespace engine
