// The bus main menu. Map of this file:
//   1. the garage's 3D display and the menu camera
//   2. home, exit and settings panels (Panels 0..2)
//   3. the garage panel (Panels 3) with its Garage component
//   4. mode selection and the Mode 2 panel (Panels 4, 6); the level panel
//      (Panels 5) is built in main_scene_levels.cpp, the profile panels
//      (Panels 7..10) in main_scene_profile.cpp
//   5. the daily coin reward, the cover, and the whole menu put together

#include "content/scenes/main_scene.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "content/bus_model.h"
#include "content/scene_kit.h"
#include "content/scenes/main_scene_parts.h"
#include "engine/audio/audio_source.h"
#include "engine/bind.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/bus_frontend/clears_the_rectangle.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/open_on_panel.h"
#include "game/bus_frontend/shows_chosen_option.h"
#include "game/bus_frontend/turntable.h"
#include "game/bus_levels/get_coins.h"
#include "game/bus_levels/touch_camera_rotation.h"
#include "game/common/back_key.h"
#include "game/common/services.h"

namespace content {

namespace {

using engine::Object;
using engine::Ref;
using main_menu::balance_bar;
using main_menu::kBelowBanner;

// --- 1. the garage's display ---------------------------------------------------

Object& build_garage_display(engine::Scene& scene, Garage& garage) {
    Object& cam = scene.create("Menu Camera");
    cam.transform().set_position({0, 4.2f, -15});
    // Aimed a little over the turntable's centre, so that the double-decker's roof
    // stays below the balance bar on a wide window too.
    cam.transform().set_rotation(engine::Quat::look_rotation(engine::Vec3{0, -1.9f, 15}));
    cam.add_component<engine::Camera>().set_background({0.12f, 0.14f, 0.2f, 1});

    Object& buses = scene.create("Buses");
    prop(buses, "Garage Floor", engine::Primitive::Cylinder, {18, 0.2f, 18},
         {0.3f, 0.32f, 0.36f, 1}, {0, -0.1f, 0}, 0, "paving");
    // The buses stand on a turntable that turns slowly, so every side shows.
    Object& turntable = buses.add_child("Turntable");
    turntable.transform().set_local_rotation(engine::Quat::euler(0, 35, 0));
    turntable.add_component<Turntable>();
    prop(turntable, "Turntable Disc", engine::Primitive::Cylinder, {15, 0.06f, 15},
         {0.45f, 0.47f, 0.52f, 1}, {0, 0.03f, 0});
    for (int i = 0; i < kGarageBusCount; ++i) {
        Object& bus = make_display_bus(turntable, i);
        bus.transform().set_local_position({0, 0.06f, 0});
        bus.set_active(i == 0);
        garage.Vehicle.emplace_back(&bus);
    }
    // A drag turns the display, which drifts on slowly afterwards.
    buses.add_component<TouchCameraRotation>();
    buses.set_active(false);
    return buses;
}

// --- 2. home, exit, settings ---------------------------------------------------

Object& build_home(Object& ui, MianBus& m, Get_coins& coins) {
    Object& home = panel(ui, "Home Panel", Place::fill());
    text(home, "Home Title", "City Bus Driver", Place::top(460, 60, kBelowBanner), 46);
    engine::Text& cash =
        balance_bar(home, m, 0, "Home", Place::top_right(540, 50, 20, kBelowBanner + 75));
    m.totalCoins = &cash;
    coins.totalCoins[0] = &cash;

    Object& progress = panel(home, "Mode Progress", Place::centre(560, 250, 0, 45));
    const std::array<std::pair<Ref<engine::Text>*, Ref<engine::Image>*>, 3> rows{{
        {&m.Txt_mode_compl1, &m.Fill_M1},
        {&m.Txt_mode_compl2, &m.Fill_M2},
        {&m.Txt_mode_compl3, &m.Fill_M3},
    }};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::string mode = "Mode " + std::to_string(k + 1);
        const float dy = -70.0f + 70.0f * static_cast<float>(k);
        text(progress, mode + " Label", mode, Place::centre(120, 40, -200, dy), 26);
        *rows[k].second = &fill_bar(progress, mode + " Progress", Place::centre(260, 26, -10, dy));
        *rows[k].first =
            &text(progress, mode + " Percent", "0", Place::centre(70, 40, 170, dy), 26);
        text(progress, mode + " Percent Sign", "%", Place::centre(30, 40, 215, dy), 26);
    }

    main_action(
        button(home, "Play", "Play", Place::bottom(300, 80, 36), engine::bind(m, &MianBus::Play)));
    button(home, "Settings", "Settings", Place::bottom_left(200, 64, 40, 40),
           engine::bind(m, &MianBus::Settingpanel), palette::button_blue);
    button(home, "Exit", "Exit", Place::bottom_right(200, 64, 40, 40),
           engine::bind(m, &MianBus::Exitpanel), palette::button_blue);
    button(home, "Profile", "Profile", Place::top_left(200, 56, 40, kBelowBanner + 165),
           engine::bind(m, &MianBus::AVTR_Panel), palette::button_blue);
    return home;
}

Object& build_exit(Object& ui, MianBus& m) {
    Object& exit = panel(ui, "Exit Panel", Place::fill(), palette::cover);
    Object& box = panel(exit, "Exit Box", Place::centre(620, 300, 300, 40));
    text(box, "Exit Question", "Leave the game?", Place::top(580, 80, 40), 40);
    // The safe answer is the one that stands out; Esc answers it too.
    button(box, "Exit Yes", "Yes", Place::centre(200, 70, -130, 60),
           engine::bind(m, &MianBus::Exit_Yes), palette::unchosen);
    // The question's safe answer first: a stray Enter keeps the player in the game.
    main_action(button(box, "Exit No", "No", Place::centre(200, 70, 130, 60),
                       engine::bind(m, &MianBus::Back_Pnale)));
    exit.set_active(false);
    return exit;
}

Object& build_settings(Object& ui, MianBus& m, const FrontendSettings& settings) {
    Object& s = panel(ui, "Settings Panel", Place::fill());
    // Right of the rectangle ad the settings show, below the top banner.
    Object& box =
        panel(s, "Settings Box", Place::top_right(700, 550, 20, kBelowBanner), palette::box);
    text(box, "Settings Title", "Settings", Place::top(400, 60, 10), 44);
    const struct {
        const char* label;
        const char* on;
        const char* off;
        void (MianBus::*turn_on)();
        void (MianBus::*turn_off)();
        std::function<bool()> is_on;
    } rows[] = {
        {"Music", "Music On", "Music Off", &MianBus::Music_ON, &MianBus::Music_Off,
         [] { return kit::sound_manager().playing(); }},
        {"Button clicks", "Click Sound On", "Click Sound Off", &MianBus::Sound_On,
         &MianBus::Sound_OFF, [click = m.Click] { return click && click->volume() > 0; }},
        {"All sounds", "All Sounds On", "All Sounds Off", &MianBus::AllSoundsON,
         &MianBus::AllSoundsOff,
         [&world = ui.world()] { return world.audio().listener_volume > 0; }},
    };
    auto& choice = box.add_component<ShowsChosenOption>();
    choice.chosen_face = palette::button;
    choice.other_face = palette::unchosen;
    float dy = -140;
    for (const auto& r : rows) {
        text(box, std::string(r.label) + " Label", r.label, Place::centre(240, 50, -200, dy), 28);
        auto& on =
            button(box, r.on, "On", Place::centre(150, 56, 40, dy), engine::bind(m, r.turn_on));
        auto& off = button(box, r.off, "Off", Place::centre(150, 56, 220, dy),
                           engine::bind(m, r.turn_off), palette::unchosen);
        choice.rows.push_back({&on, &off, r.is_on});
        dy += 80;
    }
    // All sounds on brings the button clicks back with them.
    box.find_descendant("All Sounds On")
        ->get_component<engine::Button>()
        ->on_click.add_listener(engine::bind(m, &MianBus::Click_ON));
    button(box, "Rate Us", "Rate us", Place::centre(260, 60, -150, 120),
           engine::bind(m, &MianBus::RateUs));
    auto& policy = button(box, "Privacy Policy", "Privacy policy", Place::centre(260, 60, 150, 120),
                          nullptr, palette::button_blue);
    policy.on_click.add_listener(engine::bind(m, &MianBus::Open_Link), settings.privacy_policy);
    button(box, "Settings Back", "Back", Place::top_left(140, 56, 16, 12),
           engine::bind(m, &MianBus::Back_Pnale));
    s.set_active(false);
    return s;
}

// --- 3. garage -------------------------------------------------------------------

Object& message(Object& parent, const std::string& name, const std::string& words,
                const std::string& ok_name, Garage& g, MianBus& m) {
    Object& box = panel(parent, name, Place::centre(560, 240), palette::notice);
    text(box, name + " Text", words, Place::top(520, 90, 30), 32);
    button(box, ok_name, "OK", Place::bottom(180, 60, 30), engine::bind(g, &Garage::Ok))
        .on_click.add_listener(engine::bind(m, &MianBus::Click_OK));
    box.set_active(false);
    return box;
}

// The Garage sits on its panel and starts with it: each visit of the garage
// opens on the bus chosen.
Garage& build_garage(Object& ui, MianBus& m, const FrontendSettings& settings) {
    // See-through in the middle, where the bus on display stands.
    Object& garage = panel(ui, "Garage Panel", Place::fill(), {0, 0, 0, 0});
    Garage& g = garage.add_component<Garage>();
    text(garage, "Garage Title", "Garage", Place::top(400, 60, kBelowBanner), 44);
    g.totalCoins = &balance_bar(garage, m, 1, "Garage", Place::top(540, 50, kBelowBanner + 65));
    g.VehiclePrice = settings.bus_prices;
    Object& price_tag = panel(garage, "Garage Price Tag", Place::bottom(560, 56, 130));
    g.price = &text(price_tag, "Garage Price", "", Place::fill(), 26);
    Object& yours = panel(garage, "Garage Your Bus", Place::bottom(220, 44, 194), palette::bar);
    text(yours, "Garage Your Bus Text", "Your bus", Place::fill(), 26, palette::dark_text);
    g.chosen_mark = &yours;
    button(garage, "Garage Previous", "<", Place::centre(90, 90, -520, 0),
           engine::bind(g, &Garage::Prevoius));
    button(garage, "Garage Next", ">", Place::centre(90, 90, 520, 0),
           engine::bind(g, &Garage::Next));
    g.buyButton = &main_action(button(garage, "Garage Buy", "Buy", Place::bottom(260, 76, 40),
                                      engine::bind(g, &Garage::Buy)))
                       .object();
    g.selectButton =
        &main_action(button(garage, "Garage Select", "Select", Place::bottom(260, 76, 40),
                            engine::bind(g, &Garage::SelectVehicle)))
             .object();
    // Beside Select and shown with it (only an owned bus goes on to the modes):
    // the garage closes into mode selection without a scene load.
    button(*g.selectButton, "Garage Modes", "Modes", Place::centre(180, 76, 240, 0),
           engine::bind(m, &MianBus::Mode_Panel), palette::button_blue);
    // Leaving the garage loads a menu scene, so the next visit starts the garage afresh.
    button(garage, "Garage Back", "Back", Place::top_left(160, 60, 30, kBelowBanner),
           engine::bind(g, &Garage::BackButtone), palette::button_blue);
    button(garage, "Garage Home", "Home", Place::top_right(160, 60, 30, kBelowBanner),
           engine::bind(g, &Garage::Back), palette::button_blue);
    auto& swoosh = garage.add_child("Garage Display Sound").add_component<engine::AudioSource>();
    swoosh.set_clip(engine::AudioClip::make("swoosh", 0.4));
    g.SoundClip = &swoosh;
    g.Panel = {&message(garage, "Not Enough Cash", "Not enough cash for this bus yet.",
                        "Not Enough Cash OK", g, m),
               &message(garage, "Bus Bought", "The bus is yours!", "Bus Bought OK", g, m)};
    garage.set_active(false);
    return g;
}

// --- 4. mode selection and the Mode 2 panel ------------------------------------

Object& build_modes(Object& ui, MianBus& m, Get_coins& coins) {
    Object& modes = panel(ui, "Mode Selection Panel", Place::fill());
    text(modes, "Mode Selection Title", "Choose a mode", Place::top(560, 56, kBelowBanner - 5), 42);
    coins.totalCoins[2] = &balance_bar(modes, m, 2, "Modes", Place::bottom_right(540, 50, 20, 20));
    const struct {
        const char* name;
        const char* label;
        void (MianBus::*start)();
    } rows[] = {
        {"Mode 1", "Mode 1: City route", &MianBus::Mode1},
        {"Mode 2", "Mode 2: Passenger story", &MianBus::Mode2},
        {"Mode 3", "Mode 3: Traffic rules", &MianBus::Mode3},
        {"Extra Mode", "Extra: School bus", &MianBus::Mode_New_Raxo},
    };
    float dy = -130;
    for (const auto& r : rows) {
        auto& b =
            button(modes, r.name, r.label, Place::centre(520, 64, 0, dy), engine::bind(m, r.start));
        b.set_main_action(&r == &rows[0]);
        dy += 78;
    }
    // The way into the second campaign: its splash, then its own menu ("main
    // menu"), whose pick-up list leads back here.
    engine::World& world = ui.world();
    button(
        modes, "School Campaign", "More: School & off-road campaign", Place::centre(520, 64, 0, dy),
        [&world] { world.scenes().load("SchoolSplash"); }, palette::button_blue);
    button(modes, "Mode Back", "Back", Place::top_left(160, 60, 30, kBelowBanner),
           engine::bind(m, &MianBus::Mode_Back), palette::button_blue);
    // Straight to the level panels, without the mode's interstitial.
    button(modes, "All Levels", "All levels", Place::centre(280, 64, -440, -52),
           engine::bind(m, &MianBus::Level_panel), palette::button_blue);
    button(modes, "Mode 2 Levels", "Mode 2 levels", Place::centre(280, 64, -440, 26),
           engine::bind(m, &MianBus::LevelM2_panel), palette::button_blue);
    modes.set_active(false);
    return modes;
}

// Mode selection's "Mode 2 levels" opens it; its list is filled in with the
// loading panels (main_menu::build_mode2_level_list).
Object& build_mode2_panel(Object& ui, MianBus& m) {
    Object& p = panel(ui, "Mode 2 Level Panel", Place::fill());
    text(p, "Mode 2 Level Panel Text", "Mode 2: choose a level", Place::top(600, 56, kBelowBanner),
         40);
    button(p, "Mode 2 Panel Back", "Back", Place::top_left(160, 60, 30, kBelowBanner),
           engine::bind(m, &MianBus::LevelM2_Back));
    p.set_active(false);
    return p;
}

// --- 5. daily reward, cover, the whole menu --------------------------------------

Object& build_daily_reward(Object& ui, Object& home, Get_coins& coins, MianBus& m) {
    // A dialog: its backdrop dims the menu and keeps the home panel's buttons
    // (Exit, whose question brings the rectangle ad over this card) out of reach.
    const Modal dialog = modal(ui, "Daily Reward Panel", Place::centre(620, 380, 0, 100));
    Object& daily = dialog.card;
    text(daily, "Daily Reward Title", "Daily coins", Place::top(560, 60, 16), 42);
    text(daily, "Daily Reward Text", "Claim more coins on each visit: 50, 100, ... up to 350.",
         Place::centre(560, 40, 0, -100), 24);
    text(daily, "Daily Reward Cash Label", "Your cash", Place::centre(180, 40, -80, -50), 26);
    coins.totalCoins[1] =
        &text(daily, "Daily Reward Cash", "0", Place::centre(160, 40, 80, -50), 26);
    coins.offer =
        &text(daily, "Daily Reward Offer", "", Place::centre(400, 56, 0, 5), 40, palette::bar);
    main_action(button(daily, "Claim Coins", "Claim", Place::bottom(240, 64, 86),
                       engine::bind(coins, &Get_coins::Clim)))
        .on_click.add_listener(engine::bind(m, &MianBus::Click_Sound));
    button(daily, "Daily Reward Close", "Close", Place::bottom(200, 56, 20), hides(dialog.backdrop),
           palette::button_blue);
    dialog.backdrop.set_active(false);
    button(home, "Daily Reward", "Daily coins", Place::top_left(200, 56, 40, kBelowBanner + 235),
           shows(dialog.backdrop), palette::button_blue);
    return dialog.backdrop;
}

Object& build_cover(Object& ui) {
    Object& cover = panel(ui, "Before Loading", Place::fill(), palette::cover);
    text(cover, "Before Loading Text", "Please wait...", Place::centre(600, 80), 40);
    cover.set_active(false);
    return cover;
}

}  // namespace

namespace main_menu {

// Builds one bar and files its gems and diamonds labels in m under place, which must be a valid
// index of both arrays and different for each bar, or the later bar replaces the earlier. Home
// uses 0, the garage 1, mode selection 2 and the level panel 3. Cash is returned instead, since
// its owner differs from bar to bar. The offsets fit a bar 540 wide: the last label is centred at
// 225 and 90 wide, so it ends at 270, right on the edge.
engine::Text& balance_bar(Object& parent, MianBus& m, int place, const std::string& prefix,
                          const Place& where) {
    Object& bar = panel(parent, prefix + " Balances", where, palette::box);
    text(bar, prefix + " Cash Label", "Cash", Place::centre(80, 40, -225, 0), 22);
    engine::Text& cash = text(bar, prefix + " Cash", "0", Place::centre(100, 40, -135, 0), 26);
    text(bar, prefix + " Gems Label", "Gems", Place::centre(80, 40, -45, 0), 22);
    m.coins2[static_cast<std::size_t>(place)] =
        &text(bar, prefix + " Gems", "0", Place::centre(90, 40, 35, 0), 26);
    text(bar, prefix + " Diamonds Label", "Diamonds", Place::centre(110, 40, 135, 0), 22);
    m.coins3[static_cast<std::size_t>(place)] =
        &text(bar, prefix + " Diamonds", "0", Place::centre(90, 40, 225, 0), 26);
    return cash;
}

}  // namespace main_menu

void build_main_scene(engine::Scene& scene, const FrontendSettings& settings, MenuOpening opening) {
    Object& menu = scene.create("Menu");
    MianBus& m = menu.add_component<MianBus>();
    m.store_address = settings.store_app_details;
    auto& click = menu.add_child("Click Sound").add_component<engine::AudioSource>();
    click.set_clip(engine::AudioClip::make("click", 0.15));
    m.Click = &click;
    Get_coins& coins = menu.add_component<Get_coins>();

    Object& ui = canvas(scene, "Menu UI");
    Object& home = build_home(ui, m, coins);
    Object& exit = build_exit(ui, m);
    Object& settings_panel = build_settings(ui, m, settings);
    Garage& garage = build_garage(ui, m, settings);
    m.Buses = &build_garage_display(scene, garage);
    Object& modes = build_modes(ui, m, coins);
    Object& levels = panel(ui, "Level Panel", Place::fill());
    levels.set_active(false);
    Object& mode2 = build_mode2_panel(ui, m);
    for (Object* p : {&home, &exit, &settings_panel, &garage.object(), &modes, &levels, &mode2}) {
        m.Panels.emplace_back(p);
    }
    engine::Text& home_name = main_menu::build_home_profile(home, m);
    main_menu::build_profile_panels(ui, m, home, home_name);
    build_daily_reward(ui, home, coins, m);
    Object& extra = main_menu::build_extra_mode_list(ui, m);
    // Drawn last, over everything the transitions hide.
    Object& transitions = ui.add_child("Transitions");
    const main_menu::LoadingPanels loading = main_menu::build_loading_panels(transitions);
    Object& cover = build_cover(transitions);
    m.Before_Loading = &cover;
    main_menu::build_level_panel(levels, m, loading, cover, coins);
    main_menu::build_mode2_level_list(mode2, loading, cover);
    m.Level_panelnew.emplace_back(&extra);

    link_failed_dialog(scene);
    menu.add_component<ClearsTheRectangle>();
    // Escape and a gamepad's B: the way back of whatever is in front.
    auto& back = menu.add_component<kit::BackKey>();
    // The first run's name form covers the whole menu: Escape must not reach the
    // controls it hides (the home panel's Exit would open its question unseen).
    back.unless_shown = {"Before Loading", "Mode 1 Loading",     "Mode 2 Loading",
                         "Mode 3 Loading", "Extra Mode Loading", "First Run Panel"};
    back.controls = {kLinkFailedOk,        "Avatar Chooser Close",
                     "Flag Chooser Close", "Profile Close",
                     "Daily Reward Close", "Not Enough Cash OK",
                     "Bus Bought OK",      "Exit No",
                     "Settings Back",      "Extra Levels Back",
                     "Mode 1 List Back",   "Mode 2 List Back",
                     "Mode 3 List Back",   "Level Panel Back",
                     "Mode 2 Panel Back",  "Mode Back",
                     "Garage Back",        "Exit"};

    if (opening == MenuOpening::ModeSelection) {
        auto& open = menu.add_component<OpenOnPanel>();
        open.hide_panel = &home;
        open.show_panel = &modes;
    }

    auto problems = m.validate();
    for (const auto& p : garage.validate()) problems.push_back("Garage: " + p);
    if (!problems.empty()) {
        std::string all = "the main menu is incomplete:";
        for (const auto& p : problems) all += " " + p + ";";
        throw std::runtime_error(all);
    }
}

}  // namespace content
