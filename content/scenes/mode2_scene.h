#pragma once
// "GamePlayBusMode2": the chosen Mode 2 level and every garage bus in one scene,
// built from content/levels/mode2.json. The controller shows the selected level and bus.

#include "content/content_paths.h"
#include "content/level_scene_kit.h"
#include "engine/build_task.h"
#include "engine/scene.h"

namespace content {

inline constexpr const char* kMode2Scene = "GamePlayBusMode2";
// The button that speeds the level-2 introduction up (L3_AnimSkip).
inline constexpr const char* kMode2SkipButton = "Skip Intro";

engine::BuildTask build_mode2_scene(engine::Scene& scene, ContentPaths paths,
                                    LevelScope scope = LevelScope::chosen);

}  // namespace content
