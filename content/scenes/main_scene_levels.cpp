// The main menu's way into the levels: the level panel with its mode tabs and the
// three bus mode lists, the loading panels they hand over to, and the extra
// mode's list.

#include <array>
#include <string>

#include "content/level_list_kit.h"
#include "content/scene_kit.h"
#include "content/scenes/main_scene_parts.h"
#include "engine/bind.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "game/bus_frontend/level_selection_bsm2.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_frontend/level_selection_bus_simu_m3.h"
#include "game/bus_frontend/scene_loading_screen.h"
#include "game/second_campaign/level_selection_d.h"

namespace content::main_menu {

namespace {

using engine::Object;

// The panel's wait before its load, with the bar at 0 %: short, the load being
// what the player waits for. The full bar stays up a moment, so that the player
// sees the level loaded rather than a bar that flashes by in the few frames a
// level takes to build.
constexpr float kLoadingDelay = 0.5f;
constexpr float kFullBarSeconds = 0.6f;
// The panel's words and bar stand right of the rectangle ad the list's loading
// panel shows at the bottom left.
constexpr float kRightOfTheRectangle = 290;

template <class Loader>
Object& bus_loading_panel(Object& ui, const std::string& name, const std::string& scene) {
    Loader& loader = loading_panel<Loader>(ui, name, scene, kLoadingDelay, kRightOfTheRectangle);
    loader.full_bar_seconds = kFullBarSeconds;
    return loader.object();
}

template <class List>
Object& mode_list(Object& levels, const std::string& prefix, Object& loading, Object& cover) {
    Object& holder = levels.add_child(prefix + " List");
    auto& list = holder.add_component<List>();
    build_level_grid(holder, list, prefix, kBusModeLevels, Place::centre(1000, 330, 0, 70));
    // The list's own way back: the mode selection, loaded afresh.
    button(holder, prefix + " List Back", "Back", Place::top_left(160, 60, 30, kBelowBanner),
           engine::bind(list, &kit::LevelList::Back), palette::button_blue);
    list.LoadingPanel = &loading;
    list.cover() = &cover;
    holder.set_active(false);
    return holder;
}

}  // namespace

LoadingPanels build_loading_panels(Object& ui) {
    LoadingPanels p;
    p.mode1 = &bus_loading_panel<LoadingMode1>(ui, "Mode 1 Loading", "GamePlayBus");
    p.mode2 = &bus_loading_panel<LoadingBus2>(ui, "Mode 2 Loading", "GamePlayBusMode2");
    // The Mode 3 list opens "MOde3" itself after its interstitial; a loading
    // component here would race it.
    Object& m3 = panel(ui, "Mode 3 Loading", Place::fill(), palette::cover);
    text(m3, "Mode 3 Loading Text", "Loading...", Place::centre(600, 80, kRightOfTheRectangle, 0),
         48);
    m3.set_active(false);
    p.mode3 = &m3;
    return p;
}

void build_level_panel(Object& levels, MianBus& m, const LoadingPanels& loading, Object& cover,
                       Get_coins& coins) {
    text(levels, "Level Panel Title", "Choose a level", Place::top(500, 56, kBelowBanner - 5), 40);
    coins.totalCoins[3] =
        &balance_bar(levels, m, 3, "Levels", Place::bottom_right(540, 50, 20, 14));

    using Start = void (MianBus::*)();
    const std::array<Start, MianBus::kModes> starts{&MianBus::Mode1, &MianBus::Mode2,
                                                    &MianBus::Mode3};
    for (int k = 0; k < MianBus::kModes; ++k) {
        const std::string mode = "Mode " + std::to_string(k + 1);
        const Place tab = Place::top(220, 52, kBelowBanner + 60);
        const float dx = -240.0f + 240.0f * static_cast<float>(k);
        Place at = tab;
        at.offset.x = dx;
        // The highlighted tab comes first, so that a plain tab shown beside it is
        // drawn on top: the tab row then always reads right.
        Object& on = panel(levels, mode + " Tab Selected", at, palette::button);
        text(on, mode + " Tab Selected Text", mode, Place::fill(), 28, palette::dark_text);
        on.set_active(false);
        // A plain tab switches lists: it first clears the tabs and lists, so two
        // lists are never left open on top of each other.
        auto& off = button(levels, mode + " Tab", mode, at, engine::bind(m, &MianBus::Hide_ALL),
                           palette::button_blue);
        off.on_click.add_listener(engine::bind(m, starts[static_cast<std::size_t>(k)]));
        // Shown from the start, so the panel opened by "All levels" offers its modes.
        m.Mode_btn_true.emplace_back(&on);
        m.Mode_btn_false.emplace_back(&off.object());
    }
    // The panel's own way back while no list is open (each list has its own).
    engine::World& world = levels.world();
    button(
        levels, "Level Panel Back", "Back", Place::top_left(160, 60, 30, kBelowBanner),
        [&world] { world.scenes().load("ModeSelectionBus"); }, palette::button_blue);
    m.Level_panelnew.emplace_back(
        &mode_list<LevelSelectionBusSimu>(levels, "Mode 1", *loading.mode1, cover));
    m.Level_panelnew.emplace_back(
        &mode_list<LevelSelectionBSM2>(levels, "Mode 2", *loading.mode2, cover));
    m.Level_panelnew.emplace_back(
        &mode_list<LevelSelectionBusSimu_M3>(levels, "Mode 3", *loading.mode3, cover));
}

void build_mode2_level_list(Object& panel, const LoadingPanels& loading, Object& cover) {
    Object& holder = panel.add_child("Mode 2 Panel List");
    auto& list = holder.add_component<LevelSelectionBSM2>();
    build_level_grid(holder, list, "Mode 2 Panel", kBusModeLevels, Place::centre(1000, 330, 0, 70));
    list.LoadingPanel = loading.mode2;
    list.cover() = &cover;
}

Object& build_extra_mode_list(Object& ui, MianBus& m) {
    // The list sits on the panel MianBus shows and hides, which stays up while
    // the list hands over (its sequence would stop with it); its loading panel
    // covers it meanwhile, and the list opens "MOde_Raxo" itself.
    Object& extra = panel(ui, "Extra Mode List", Place::fill());
    auto& list = extra.add_component<LevelSelection_D>();
    text(extra, "Extra Mode Title", "Extra: School bus", Place::top(600, 60, kBelowBanner), 40);
    build_level_grid(extra, list, "Extra", kExtraModeLevels);
    button(extra, "Extra Levels Back", "Back", Place::top_left(160, 60, 30, kBelowBanner),
           engine::bind(m, &MianBus::Mode_New_Raxo_Back), palette::button_blue);
    Object& loading = panel(extra, "Extra Mode Loading", Place::fill(), palette::cover);
    // Right of the rectangle banner that the list shows with it.
    text(loading, "Extra Mode Loading Text", "Loading the school bus...",
         Place::centre(620, 80, 290, 0), 44);
    loading.set_active(false);
    list.LoadingPanel = &loading;
    extra.set_active(false);
    return extra;
}

}  // namespace content::main_menu
