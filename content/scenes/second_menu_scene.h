#pragma once
// The second campaign's screens outside its levels:
//   "SchoolSplash"  its splash (Splash): five seconds on the way to "main menu";
//                   the bus menu's mode selection opens it
//   "main menu"     its menu (Menu) with its seven panels; the lists on them:
//                   panel 4, opened by Level_Panel: LevelSelection_2, the ten
//                     passenger pick-up levels (its loading panel's Loading opens
//                     "SampleScene terrain"; its Back opens "Modes_Selection")
//                   panel 5, the off-road list: LevelSelection_D, which opens
//                     "MOde_Raxo" itself
//                   panel 6, the school-bus list: LevelSelection, whose loading
//                     panel passes the chosen number on to LevelSelection_D's (the
//                     number the Gameplay levels show) and opens "MOde_Raxo"

#include "content/frontend_settings.h"
#include "engine/scene.h"

namespace content {

inline constexpr const char* kSecondSplashScene = "SchoolSplash";
inline constexpr const char* kSecondMenuScene = "main menu";
inline constexpr int kGameplayLevels = 5;
inline constexpr int kPickUpLevels = 10;

void build_second_splash_scene(engine::Scene& scene);
void build_second_menu_scene(engine::Scene& scene, const FrontendSettings& settings);

}  // namespace content
