#pragma once
// Everything the game plays: registers one builder per scene of the build list.
//
// Which screen each scene name holds:
//   "PrivacyPolicy"      first scene: the privacy notice; creates the persistent
//                        sound manager, and the ad manager with the consent flow
//                        on its object
//   "Splash"             the bus splash
//   "Main"               (build index 2) the bus main menu: home, settings, garage,
//                        mode selection, level lists, profile
//   "ModeSelectionBus", "Modes_Selection"   the bus main menu, opened on mode selection
//   "MainMenuScene"      the bus main menu, opened on home
//   "GamePlayBus"        the Mode 1 levels
//   "GamePlayBusMode2"   the Mode 2 levels
//   "MOde3"              the Mode 3 levels
//   "SchoolSplash"       the second campaign's splash (Splash), opened from the
//                        bus menu's mode selection; it leads to "main menu"
//   "main menu"          the second campaign's menu (Menu) and its three lists
//   "MOde_Raxo"          the Gameplay levels
//   "SampleScene terrain" the Gameplay2 levels
// Scenes whose screens are not built yet hold a placeholder that says so and
// leads back to their campaign's menu ("Main", or "main menu").

#include <string>

#include "content/content_paths.h"
#include "engine/scene_manager.h"

namespace content {

// Reads the build list and registers every builder; throws with a clear message
// when the build list is unreadable or a listed scene has no builder.
void register_scenes(engine::SceneManager& scenes, const ContentPaths& paths);

// The first thing that keeps the content folder from being played, as a line
// naming the file: every data file is read (through engine/outside_file.h, so a
// pipe or a huge file there is refused, not waited on) and parsed. Empty when
// the folder is whole. A start-up check: the game then never finds out inside a
// level that its content is broken.
std::string content_problem(const ContentPaths& paths);

}  // namespace content
