#pragma once
// A scene whose screen is not built yet: it says so and offers the way back to
// the main menu (and, from the menu, into the Mode 1 levels), so that no button
// leads nowhere in the meantime.

#include <string>

#include "engine/scene.h"

namespace content {

void build_placeholder_scene(engine::Scene& scene, const std::string& name);

}  // namespace content
