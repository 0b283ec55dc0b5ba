#pragma once
// "Main" (build index 2), the bus campaign's main menu (MianBus): home with the
// balances and mode progress, settings, exit, the garage with its buses, mode
// selection, the level panel with the three mode lists, the extra mode's list,
// the loading panels, the profile and its choosers, and the daily coin reward.
//
// The same menu serves the other names the screens load: "MainMenuScene" opens
// on home, "ModeSelectionBus" and "Modes_Selection" open on mode selection.

#include "content/frontend_settings.h"
#include "engine/scene.h"

namespace content {

inline constexpr const char* kMainScene = "Main";

enum class MenuOpening { Home, ModeSelection };

void build_main_scene(engine::Scene& scene, const FrontendSettings& settings, MenuOpening opening);

}  // namespace content
