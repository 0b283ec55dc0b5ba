#pragma once
// World-wide look that no single component owns: the sky, the ambient light, and
// the game's art: its shape recipes (shape_library.h) and its pictures
// (sprite_library.h). One per World (World::render_settings()); scenes set the sky
// and light while they are built, each from the defaults below (a scene's build
// starts by putting them back), and the game registers its art once.

#include <memory>

#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/shape_library.h"
#include "engine/render/sprite_library.h"

namespace engine {

struct RenderSettings {
    // The sky material; null draws the camera's background colour.
    std::shared_ptr<Material> sky;
    Color ambient = {0.45f, 0.45f, 0.5f, 1.0f};
    // Null until the game registers its art: renderers then draw plain primitives
    // and images plain rectangles.
    std::shared_ptr<const ShapeLibrary> shapes;
    std::shared_ptr<const SpriteLibrary> sprites;
};

}  // namespace engine
