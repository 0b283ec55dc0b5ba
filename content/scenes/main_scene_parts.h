#pragma once
// The main menu's builder in parts (main_scene*.cpp): each part fills its fields
// of the menu's components and names its buttons for the player (and the bot,
// which presses buttons by object name).

#include "content/frontend_settings.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/bus_frontend/mian_bus.h"
#include "game/bus_levels/get_coins.h"

namespace content::main_menu {

// Level buttons per bus mode list and in the extra mode's list.
inline constexpr int kBusModeLevels = 10;
inline constexpr int kExtraModeLevels = 5;

// The balances on a panel: cash (returned; whoever shows the
// cash fills it), gems and diamonds (entry `place` of the menu's four places).
engine::Text& balance_bar(engine::Object& panel, MianBus& m, int place, const std::string& prefix,
                          const Place& where);

// The top of the content: below the band of the top banner the menus show
// (about 128 reference pixels at any landscape window), with a margin.
inline constexpr float kBelowBanner = 140;

// main_scene_levels.cpp: the loading panel of each bus mode, the level panel's
// tabs and lists (Level_panelnew 0..2, sharing the menu's cover), and the extra
// mode's list (Level_panelnew 3, which the caller adds after the others).
struct LoadingPanels {
    engine::Object* mode1 = nullptr;
    engine::Object* mode2 = nullptr;
    engine::Object* mode3 = nullptr;
};
LoadingPanels build_loading_panels(engine::Object& ui);
void build_level_panel(engine::Object& levels, MianBus& m, const LoadingPanels& loading,
                       engine::Object& cover, Get_coins& coins);
// The Mode 2 level panel's own list of the Mode 2 levels.
void build_mode2_level_list(engine::Object& panel, const LoadingPanels& loading,
                            engine::Object& cover);
engine::Object& build_extra_mode_list(engine::Object& ui, MianBus& m);

// main_scene_profile.cpp: the home's avatar, flag and name, the profile panel,
// the first-run panel and the two choosers.
// Returns the home's name label, which the profile panel's name editor keeps up
// to date.
engine::Text& build_home_profile(engine::Object& home, MianBus& m);
void build_profile_panels(engine::Object& ui, MianBus& m, engine::Object& home,
                          engine::Text& home_name);

}  // namespace content::main_menu
