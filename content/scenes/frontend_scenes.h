#pragma once
// The bus campaign's front-end scenes: "PrivacyPolicy", "Splash", "Main" and the
// menu's other names ("ModeSelectionBus", "Modes_Selection", "MainMenuScene").
// The settings they need are read once, here, from content/frontend.json and
// content/ads_settings.json; a damaged file is an error at start-up that names
// the file and the member.

#include "content/content_paths.h"
#include "engine/scene_manager.h"

namespace content {

void register_frontend_scenes(engine::SceneManager& scenes, const ContentPaths& paths);

}  // namespace content
