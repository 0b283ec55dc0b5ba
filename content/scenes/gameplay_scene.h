#pragma once
// "MOde_Raxo": the five Gameplay levels and one bus per level in one scene, built
// from content/levels/gameplay.json. The controller shows the level
// LevelSelection_D::LevelNo names; the buses carry Player_MD, the trigger handler
// that follows the same number (Next raises only that one).

#include "content/content_paths.h"
#include "engine/build_task.h"
#include "engine/scene.h"

namespace content {

inline constexpr const char* kGameplayScene = "MOde_Raxo";

engine::BuildTask build_gameplay_scene(engine::Scene& scene, ContentPaths paths);

}  // namespace content
