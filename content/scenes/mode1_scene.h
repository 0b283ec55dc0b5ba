#pragma once
// "GamePlayBus": the chosen Mode 1 level and every garage bus in one scene, built
// from content/levels/mode1.json. The controller shows the selected level and bus.

#include "content/content_paths.h"
#include "content/level_scene_kit.h"
#include "engine/build_task.h"
#include "engine/scene.h"

namespace content {

inline constexpr const char* kMode1Scene = "GamePlayBus";

engine::BuildTask build_mode1_scene(engine::Scene& scene, ContentPaths paths,
                                    LevelScope scope = LevelScope::chosen);

}  // namespace content
