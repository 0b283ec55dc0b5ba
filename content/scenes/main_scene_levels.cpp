// The main menu's way into the levels: the level panel with its mode tabs and the
// three bus mode lists, the loading panels they hand over to, and the extra
// mode's list.

#include <array>
#include <string>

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

constexpr float kLoadingDelay = 2.0f;
constexpr const char* kExtraModeScene = "MOde_Raxo";
constexpr engine::Color kLockColour{0.05f, 0.05f, 0.08f, 0.75f};

template <class Loader>
Object& loading_panel(Object& ui, const std::string& name, const char* scene) {
    Object& p = panel(ui, name, Place::fill(), palette::cover);
    text(p, name + " Text", "Loading...", Place::centre(600, 80, 0, -60), 48);
    auto& loader = p.add_component<Loader>();
    loader.SceneName = scene;
    loader.delay = kLoadingDelay;
    loader.loadingImg = &fill_bar(p, name + " Bar", Place::centre(700, 36, 0, 30));
    loader.precentage_lbl = &text(p, name + " Percent", "0 %", Place::centre(200, 50, 0, 90), 30);
    p.set_active(false);
    return p;
}

// Ten level buttons in two rows; the first is always usable, the others start
// locked under a lock image until the list's unlock keys open them.
struct Grid {
    Object* root = nullptr;
    std::vector<engine::Button*> buttons;
    kit::ObjectArray locks{"Lockbtn"};
    kit::ObjectArray lockable{"UnLockbtn"};
};

Grid level_grid(Object& parent, const std::string& prefix, int count) {
    Grid g;
    g.root = &panel(parent, prefix + " Levels", Place::centre(1000, 330, 0, 30), {0, 0, 0, 0});
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + " Level " + std::to_string(i + 1);
        const float dx = -400.0f + 200.0f * static_cast<float>(i % 5);
        const float dy = -80.0f + 160.0f * static_cast<float>(i / 5);
        auto& b =
            button(*g.root, name, std::to_string(i + 1), Place::centre(150, 130, dx, dy), nullptr);
        g.buttons.push_back(&b);
        if (i == 0) continue;
        b.set_interactable(false);
        Object& lock = panel(b.object(), name + " Lock", Place::fill(), kLockColour);
        text(lock, name + " Lock Text", "Locked", Place::bottom(140, 36, 6), 20);
        g.lockable.emplace_back(&b.object());
        g.locks.emplace_back(&lock);
    }
    return g;
}

template <class List>
Object& mode_list(Object& levels, const std::string& prefix, Object& loading, Object& cover) {
    Object& holder = levels.add_child(prefix + " List");
    auto& list = holder.add_component<List>();
    const Grid grid = level_grid(holder, prefix, kBusModeLevels);
    for (std::size_t i = 0; i < grid.buttons.size(); ++i) {
        const int levelNo = static_cast<int>(i);
        grid.buttons[i]->on_click.add_listener(engine::bind(list, &List::LevelSelect, levelNo));
    }
    list.UnLockbtn = grid.lockable;
    list.Lockbtn = grid.locks;
    list.LevelPanel = grid.root;
    list.LoadingPanel = &loading;
    list.cover() = &cover;
    holder.set_active(false);
    return holder;
}

}  // namespace

LoadingPanels build_loading_panels(Object& ui) {
    LoadingPanels p;
    p.mode1 = &loading_panel<LoadingMode1>(ui, "Mode 1 Loading", "GamePlayBus");
    p.mode2 = &loading_panel<LoadingBus2>(ui, "Mode 2 Loading", "GamePlayBusMode2");
    // The Mode 3 list opens "MOde3" itself after its interstitial; a loading
    // component here would race it.
    Object& m3 = panel(ui, "Mode 3 Loading", Place::fill(), palette::cover);
    text(m3, "Mode 3 Loading Text", "Loading...", Place::centre(600, 80), 48);
    m3.set_active(false);
    p.mode3 = &m3;
    return p;
}

void build_level_panel(Object& levels, MianBus& m, const LoadingPanels& loading, Object& cover,
                       Get_coins& coins) {
    text(levels, "Level Panel Title", "Choose a level", Place::top(500, 60, 30), 40);
    coins.totalCoins[3] = &balance_bar(levels, m, 3, "Levels");

    using Start = void (MianBus::*)();
    const std::array<Start, MianBus::kModes> starts{&MianBus::Mode1, &MianBus::Mode2,
                                                    &MianBus::Mode3};
    for (int k = 0; k < MianBus::kModes; ++k) {
        const std::string mode = "Mode " + std::to_string(k + 1);
        const Place tab = Place::top(220, 60, 110);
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
        off.object().set_active(false);
        m.Mode_btn_true.emplace_back(&on);
        m.Mode_btn_false.emplace_back(&off.object());
    }
    m.Level_panelnew.emplace_back(
        &mode_list<LevelSelectionBusSimu>(levels, "Mode 1", *loading.mode1, cover));
    m.Level_panelnew.emplace_back(
        &mode_list<LevelSelectionBSM2>(levels, "Mode 2", *loading.mode2, cover));
    m.Level_panelnew.emplace_back(
        &mode_list<LevelSelectionBusSimu_M3>(levels, "Mode 3", *loading.mode3, cover));
    button(levels, "Levels Back", "Back", Place::top_left(160, 60, 30, 30),
           engine::bind(m, &MianBus::Level_Back), palette::button_blue);
}

Object& build_extra_mode_list(Object& ui, MianBus& m) {
    // Until the extra mode's own list exists, its buttons open the level directly;
    // the first level is usable and the others wait for that list's unlock keys.
    Object& extra = panel(ui, "Extra Mode List", Place::fill());
    text(extra, "Extra Mode Title", "Extra: School bus", Place::top(600, 60, 30), 40);
    const Grid grid = level_grid(extra, "Extra", kExtraModeLevels);
    engine::World& world = ui.world();
    for (std::size_t i = 0; i < grid.buttons.size(); ++i) {
        const int levelNo = static_cast<int>(i);
        grid.buttons[i]->on_click.add_listener([&world, levelNo] {
            LevelSelection_D::LevelNo = levelNo;
            world.scenes().load(kExtraModeScene);
        });
    }
    button(extra, "Extra Levels Back", "Back", Place::top_left(160, 60, 30, 30),
           engine::bind(m, &MianBus::Mode_New_Raxo_Back), palette::button_blue);
    extra.set_active(false);
    return extra;
}

}  // namespace content::main_menu
