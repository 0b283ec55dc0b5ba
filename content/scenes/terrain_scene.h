#pragma once
// "SampleScene terrain": the ten pick-up and drop-off levels (Gameplay2) in one
// valley scene, built from content/levels/gameplay2.json, with the one bus that
// serves them all (it carries Player_2). The controller shows the level
// LevelSelection_2::LevelNo names.

#include "content/content_paths.h"
#include "engine/build_task.h"
#include "engine/scene.h"

namespace content {

inline constexpr const char* kTerrainScene = "SampleScene terrain";
inline constexpr const char* kTerrainSkipButton = "Skip";

engine::BuildTask build_terrain_scene(engine::Scene& scene, ContentPaths paths);

}  // namespace content
