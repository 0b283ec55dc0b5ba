// The second campaign's splash and menu. Map of this file:
//   1. the splash
//   2. the menu's own panels: main, settings, exit, mode selection (panels 0..3)
//   3. the three level lists (panels 4..6), their covers and loading panels
//   4. the whole menu put together
//
// Layout: the top band is the banner's; the settings and exit panels, which show
// the rectangle banner at the bottom left, keep their controls on the right.

#include "content/scenes/second_menu_scene.h"

#include <stdexcept>
#include <string>

#include "content/level_list_kit.h"
#include "content/scene_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/bind.h"
#include "engine/render/camera.h"
#include "game/bus_frontend/scene_loading_screen.h"
#include "game/common/back_key.h"
#include "game/second_campaign/level_selection.h"
#include "game/second_campaign/level_selection_2.h"
#include "game/second_campaign/level_selection_d.h"
#include "game/second_campaign/loading.h"
#include "game/second_campaign/menu.h"
#include "game/second_campaign/splash.h"

namespace content {

namespace {

using engine::Object;

constexpr engine::Color kSchoolYellow{0.98f, 0.78f, 0.1f, 1};
constexpr engine::Color kBackdrop{0.1f, 0.16f, 0.12f, 1};
// The load starts with the panel: a wait before it left the bar at 0 % for a
// second and then the level, so the bar never seemed to move.
constexpr float kSchoolBusLoadingDelay = 0.0f;
// The covers' words keep right of the rectangle banner the lists show with them.
constexpr float kClearOfRectangle = 290.0f;

// The school-bus list hands over through its loading panel, but the Gameplay
// levels show the level LevelSelection_D names: this panel passes the school-bus
// list's choice on when it is shown, before its loading opens the levels.
class SchoolBusLoading : public SceneLoadingScreen {
public:
    void on_created() override {
        LevelSelection_D::LevelNo = LevelSelection::LevelNo;
        SceneLoadingScreen::on_created();
    }
};

// --- 2. the menu's own panels ------------------------------------------------------

// The way back to the bus campaign, where "More" and a Mode 3 level's Home came
// from, is the pick-up list's Back (it loads the bus campaign's mode selection):
// the menu itself loads no scene.
Object& build_main_panel(Object& ui, Menu& m, LevelSelection_2& pick_up) {
    Object& p = panel(ui, "Main Panel", Place::fill(), kBackdrop);
    button(p, "Back To Bus Campaign", "Bus campaign", Place::top_left(220, 60, 30, 130),
           engine::bind(pick_up, &kit::LevelList::Back), palette::button_blue);
    text(p, "Main Title", "School Bus Driver", Place::top(800, 80, 130), 60);
    text(p, "Main Subtitle", "School runs, safari roads and farm lanes", Place::top(800, 40, 210),
         28);
    main_action(
        button(p, "Play", "Play", Place::centre(300, 90, 0, 40), engine::bind(m, &Menu::Play)));
    button(p, "Settings", "Settings", Place::bottom_left(200, 64, 40, 40),
           engine::bind(m, &Menu::Settting_Panel), palette::button_blue);
    button(p, "Exit", "Exit", Place::bottom_right(200, 64, 40, 40),
           engine::bind(m, &Menu::Exit_panel), palette::button_blue);
    button(p, "More Games", "More games", Place::bottom(220, 64, 40),
           engine::bind(m, &Menu::Mgames), palette::button_blue);
    button(p, "Farming Game", "Farm Day", Place::bottom_right(200, 64, 40, 120),
           engine::bind(m, &Menu::Farming), palette::button_blue);
    // Both leave the game for the browser: said before the press, not after.
    text(p, "More Games Link Note", "opens a web page", Place::bottom(220, 26, 106), 20);
    text(p, "Farming Game Link Note", "another game: opens a web page",
         Place::bottom_right(300, 26, 40, 186), 20);
    return p;
}

Object& build_settings_panel(Object& ui, Menu& m) {
    Object& p = panel(ui, "Settings Panel", Place::fill());
    // With a width of 600 and a shift of 290, the box runs from 10 left of the centre to 590 right
    // of it, which leaves the left side to the banner.
    Object& box = panel(p, "Settings Box", Place::centre(600, 470, 290, 40));
    text(box, "Settings Title", "Settings", Place::top(560, 60, 16), 44);
    // Both setting rows share these columns, measured from the box's centre: the label spans -270
    // to -70, the first button -65 to 85 and the second 105 to 255. A wider label would run into
    // the first button.
    text(box, "Steering Label", "Steering", Place::centre(200, 44, -170, -120), 28);
    button(box, "Steering Wheel", "Wheel", Place::centre(150, 56, 10, -120),
           engine::bind(m, &Menu::Steering));
    button(box, "Touch Buttons", "Buttons", Place::centre(150, 56, 180, -120),
           engine::bind(m, &Menu::Touch));
    text(box, "Sound Label", "Sound", Place::centre(200, 44, -170, -40), 28);
    button(box, "Sound On", "On", Place::centre(150, 56, 10, -40), engine::bind(m, &Menu::SoundOn));
    button(box, "Sound Off", "Off", Place::centre(150, 56, 180, -40),
           engine::bind(m, &Menu::SoundOff), palette::button_blue);
    button(box, "Privacy Policy", "Privacy policy", Place::centre(240, 56, -130, 60),
           engine::bind(m, &Menu::Privacy), palette::button_blue);
    button(box, "Rate Us", "Rate us", Place::centre(240, 56, 130, 60),
           engine::bind(m, &Menu::RateUs), palette::button_blue);
    // The exit panel's No and the mode panel's Back call this same method, so a change to
    // Settting_Back reaches three panels.
    button(box, "Settings Back", "Back", Place::bottom(200, 60, 20),
           engine::bind(m, &Menu::Settting_Back));
    p.set_active(false);
    return p;
}

Object& build_exit_panel(Object& ui, Menu& m) {
    Object& p = panel(ui, "Exit Panel", Place::fill(), palette::cover);
    Object& box = panel(p, "Exit Box", Place::centre(560, 280, 290, 40));
    text(box, "Exit Question", "Leave the game?", Place::top(520, 80, 40), 40);
    button(box, "Exit Yes", "Yes", Place::centre(200, 70, -120, 50), engine::bind(m, &Menu::Quit));
    main_action(button(box, "Exit No", "No", Place::centre(200, 70, 120, 50),
                       engine::bind(m, &Menu::Settting_Back), palette::button_blue));
    p.set_active(false);
    return p;
}

Object& build_mode_panel(Object& ui, Menu& m) {
    Object& p = panel(ui, "Mode Selection Panel", Place::fill(), kBackdrop);
    text(p, "Mode Selection Title", "Choose a campaign", Place::top(700, 70, 130), 46);
    const struct {
        const char* name;
        const char* label;
        void (Menu::*open)();
    } rows[] = {
        {"School Bus Mode", "School bus: 5 levels", &Menu::School_Bus_mode_Level},
        {"Pick-up Mode", "Passenger pick-up: 10 levels", &Menu::Level_Panel},
    };
    float dy = -30;
    for (const auto& r : rows) {
        button(p, r.name, r.label, Place::centre(460, 80, 0, dy), engine::bind(m, r.open))
            .set_main_action(&r == &rows[0]);
        dy += 100;
    }
    button(p, "Mode Back", "Back", Place::top_left(160, 60, 30, 130),
           engine::bind(m, &Menu::Settting_Back), palette::button_blue);
    p.set_active(false);
    return p;
}

// --- 3. the level lists -------------------------------------------------------------

struct Transitions {
    Object* root;
};

// The panel comes back hidden. Callers then add their list component and fill in its panel
// pointers, so the wiring is done before the list is first shown.
Object& list_panel(Object& ui, const std::string& name, const std::string& title) {
    Object& p = panel(ui, name, Place::fill(), kBackdrop);
    text(p, name + " Title", title, Place::top(800, 60, 130), 42);
    p.set_active(false);
    return p;
}

// The parent is the transitions canvas in all three calls, not the list's own panel, so hiding a
// list does not take its cover away. The words are 620 wide around 290, which puts their left edge
// 20 left of the centre.
Object& cover_panel(Object& parent, const std::string& name, const std::string& words) {
    Object& c = panel(parent, name, Place::fill(), palette::cover);
    text(c, name + " Text", words, Place::centre(620, 80, kClearOfRectangle, 0), 44);
    c.set_active(false);
    return c;
}

Object& build_school_bus_list(Object& ui, Object& transitions, Menu& m) {
    Object& p = list_panel(ui, "School Bus List", "School bus: choose a level");
    auto& list = p.add_component<LevelSelection>();
    // The five levels here and in the off-road list get an area of 1000 by 200; the pick-up list,
    // with ten, keeps the grid's default place.
    build_level_grid(p, list, "School Bus", kGameplayLevels, Place::centre(1000, 200, 0, 60));
    // The off-road list's Back calls this same method, so what it does has to suit both lists.
    button(p, "School Bus Back", "Back", Place::top_left(160, 60, 30, 130),
           engine::bind(m, &Menu::Offroad_mode_Level_Back), palette::button_blue);
    list.Before_Loaidng = &cover_panel(transitions, "School Bus Cover", "Please wait...");
    // The template argument matters: a plain SceneLoadingScreen would open "MOde_Raxo" with
    // whatever number LevelSelection_D last held, not the one chosen in this list.
    list.LoadingPanel =
        &loading_panel<SchoolBusLoading>(transitions, "School Bus Loading", "MOde_Raxo",
                                         kSchoolBusLoadingDelay, kClearOfRectangle)
             .object();
    return p;
}

LevelSelection_2& build_pick_up_list(Object& ui, Object& transitions, Menu& m) {
    Object& p = list_panel(ui, "Pick-up List", "Passenger pick-up: choose a level");
    auto& list = p.add_component<LevelSelection_2>();
    build_level_grid(p, list, "Pick-up", kPickUpLevels);
    button(p, "Pick-up Back", "Back", Place::top_left(160, 60, 30, 130),
           engine::bind(m, &Menu::Level_Back), palette::button_blue);
    button(p, "Bus Campaign", "Bus campaign", Place::top_right(220, 60, 30, 130),
           engine::bind(list, &kit::LevelList::Back), palette::button_blue);
    Object& loading = cover_panel(transitions, "Pick-up Loading", "Loading...");
    loading.add_component<Loading>();
    list.LoadingPanel = &loading;
    return list;
}

}  // namespace

// --- 1. the splash ---------------------------------------------------------------------

void build_second_splash_scene(engine::Scene& scene) {
    scene.create("Camera").add_component<engine::Camera>().set_background(kBackdrop);
    // Splash is handed nothing from the UI built below, so the words and colours can change
    // without touching it.
    scene.create("Splash").add_component<Splash>();
    Object& ui = canvas(scene, "Splash UI");
    Object& card = panel(ui, "Splash Backdrop", Place::fill(), kBackdrop);
    text(card, "Splash Title", "School Bus Driver", Place::centre(900, 120, 0, -20), 72,
         kSchoolYellow);
    text(card, "Splash Subtitle", "The children are waiting at the stop...",
         Place::centre(800, 50, 0, 80), 30);
}

// --- 4. the menu ----------------------------------------------------------------------------

void build_second_menu_scene(engine::Scene& scene, const FrontendSettings& settings) {
    scene.create("Menu Camera").add_component<engine::Camera>().set_background(kBackdrop);
    Object& holder = scene.create("Menu");
    Menu& m = holder.add_component<Menu>();
    auto& click = holder.add_child("Click Sound").add_component<engine::AudioSource>();
    click.set_clip(engine::AudioClip::make("click", 0.15));
    m.Click_Sound = &click;
    m.store_address = settings.store_app_details;
    m.privacy_address = settings.privacy_policy;
    m.developer_address = settings.developer_page;
    m.farming_address = settings.farming_game;

    Object& ui = canvas(scene, "Menu UI");
    // Drawn last, over the lists they cover.
    Object& transitions = canvas(scene, "Menu Transitions", 1);
    LevelSelection_2& pick_up_list = build_pick_up_list(ui, transitions, m);
    Object& main = build_main_panel(ui, m, pick_up_list);
    Object& settings_panel = build_settings_panel(ui, m);
    Object& exit = build_exit_panel(ui, m);
    Object& modes = build_mode_panel(ui, m);
    Object& pick_up = pick_up_list.object();
    Object& school = build_school_bus_list(ui, transitions, m);
    // The campaign has two sets of levels and one entry each: the off-road slot
    // holds the school-bus list too (an "Off-road" entry opened the same five
    // levels by another way in), so its back still closes whichever was open.
    for (Object* p : {&main, &settings_panel, &exit, &modes, &pick_up, &school, &school})
        m.panels.emplace_back(p);

    // Escape and a gamepad's B: the way back of whatever is in front, down to the
    // bus campaign from the first panel.
    auto& back = holder.add_component<kit::BackKey>();
    back.unless_shown = {"School Bus Cover", "School Bus Loading", "Pick-up Loading"};
    back.controls = {"Exit No",      "Settings Back", "School Bus Back",
                     "Pick-up Back", "Mode Back",     "Back To Bus Campaign"};

    const auto problems = m.validate();
    if (!problems.empty()) {
        std::string all = "the second campaign's menu is incomplete:";
        for (const auto& p : problems) all += " " + p + ";";
        throw std::runtime_error(all);
    }
}

}  // namespace content
