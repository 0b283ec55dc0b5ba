#pragma once
// "MOde3": the chosen traffic-rule level and every garage bus in one scene, built
// from content/levels/mode3.json. The controller shows the selected level and bus.

#include "content/content_paths.h"
#include "content/level_scene_kit.h"
#include "engine/build_task.h"
#include "engine/scene.h"

namespace content {

inline constexpr const char* kMode3Scene = "MOde3";

engine::BuildTask build_mode3_scene(engine::Scene& scene, ContentPaths paths,
                                    LevelScope scope = LevelScope::chosen);

}  // namespace content
