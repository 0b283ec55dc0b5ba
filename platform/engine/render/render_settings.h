#pragma once
// Scene-wide look that no single component owns: the sky and the ambient light.
// One per World (World::render_settings()); scenes set it while they are built.

#include <memory>

#include "engine/render/color.h"
#include "engine/render/material.h"

namespace engine {

struct RenderSettings {
    // The sky material; null draws the camera's background colour.
    std::shared_ptr<Material> sky;
    Color ambient = {0.45f, 0.45f, 0.5f, 1.0f};
};

}  // namespace engine
