// The Mode 1 level scene. Map of this file:
//   1. the level UI: panels, cover, HUD, notices (the controller's Panels and
//      the UI entries of AssetsBus)
//   2. the level world props of AssetsBus: stop group, plaza animator, cameras
//   3. the buses (content/bus_model.h) wired to the controller
//   4. one root per level from the layout file, built a level per step

#include "content/scenes/mode1_scene.h"

#include <algorithm>
#include <stdexcept>

#include "content/bus_model.h"
#include "content/level_builder.h"
#include "content/scene_kit.h"
#include "content/world_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_levels/game_playe_busss.h"
#include "game/bus_levels/hud_shortcuts.h"
#include "game/bus_levels/player_bus_sim.h"
#include "game/bus_levels/timer.h"
#include "game/common/boarding_starter.h"
#include "game/common/show_for.h"
#include "vehicle/camera_rig.h"

namespace content {

namespace {

using engine::Object;
using engine::Ref;

void build_panels(Object& ui, GamePlayeBusss& g) {
    // [0] pause
    Object& pause = panel(ui, "Pause Panel", Place::centre(620, 460));
    text(pause, "Pause Title", "Paused", Place::top(600, 70, 20), 44);
    button(pause, "Resume", "Resume", Place::centre(260, 64, 0, -60), [&g] { g.RESUMEBSS(); });
    button(pause, "Restart", "Restart", Place::centre(260, 64, -140, 30), [&g] { g.ReplayBS(); });
    button(pause, "Home", "Home", Place::centre(260, 64, 140, 30), [&g] { g.HOMEBS(); });
    text(pause, "Music Label", "Music", Place::centre(140, 40, -200, 110), 24);
    auto& music = slider(pause, "Music Slider", Place::centre(320, 30, 40, 110), 1.0f);
    text(pause, "Sound Label", "Sound", Place::centre(140, 40, -200, 160), 24);
    auto& sound = slider(pause, "Sound Slider", Place::centre(320, 30, 40, 160), 1.0f);
    music.on_value_changed.add_listener([&g](float) { g.MusicControl(); });
    sound.on_value_changed.add_listener([&g](float) { g.Sound_Game(); });
    g.MusciSlider = {Ref<engine::Slider>(&music), Ref<engine::Slider>(&sound)};
    pause.set_active(false);

    // [1] complete
    Object& complete = panel(ui, "Complete Panel", Place::centre(640, 480));
    text(complete, "Complete Title", "Level Complete!", Place::top(620, 80, 20), 48);
    text(complete, "Reward Text", "+500 cash   +100 diamonds   +100 gems",
         Place::centre(600, 50, 0, -40), 28);
    button(complete, "Next", "Next", Place::centre(240, 70, 0, 60), [&g] { g.Next(); });
    button(
        complete, "Replay", "Replay", Place::centre(200, 60, -160, 160), [&g] { g.ReplayBS(); },
        palette::button_blue);
    button(
        complete, "Home Complete", "Home", Place::centre(200, 60, 160, 160), [&g] { g.HOMEBS(); },
        palette::button_blue);
    complete.set_active(false);

    // [2] not used by Mode 1; kept so the indices match the other modes
    Object& unused = panel(ui, "Fail Panel", Place::centre(600, 400));
    unused.set_active(false);

    // [3] loading
    Object& loading = panel(ui, "Loading Panel", Place::fill(), palette::cover);
    text(loading, "Loading Text", "Loading...", Place::centre(600, 80), 48);
    loading.set_active(false);

    g.Panels = {Ref<Object>(&pause), Ref<Object>(&complete), Ref<Object>(&unused),
                Ref<Object>(&loading)};

    Object& cover = panel(ui, "Before Loading", Place::fill(), palette::cover);
    text(cover, "Before Loading Text", "Please wait...", Place::centre(600, 80), 40);
    cover.set_active(false);
    g.Before_Loading = &cover;
}

// The HUD while driving (AssetsBus[6]): pause, horn, lights, camera, input mode.
Object& build_driving_controls(Object& ui, GamePlayeBusss& g) {
    Object& hud = ui.add_child("Driving Controls");
    button(hud, "Pause", "II", Place::top_right(70, 70, 20, 140), [&g] { g.GamePuased_BUSS(); });
    auto& horn = button(hud, "Horn", "Horn", Place::bottom_right(120, 70, 30, 130), nullptr);
    horn.on_click.add_listener([&g] { g.HornPlay(); });
    button(hud, "Lights On", "Lights", Place::bottom_right(120, 60, 30, 220),
           [&g] { g.HeadLight_ON(); });
    button(hud, "Lights Off", "Lights off", Place::bottom_right(120, 60, 160, 220),
           [&g] { g.HeadLight_OFF(); });
    button(hud, "Camera", "Camera", Place::top_right(120, 60, 110, 145), [&g] { g.Cam_PNG(); });
    button(
        hud, "Steering", "Wheel", Place::bottom_left(110, 56, 20, 20), [&g] { g.Steering(); },
        palette::button_blue);
    button(
        hud, "Touch", "Buttons", Place::bottom_left(110, 56, 140, 20), [&g] { g.Touch(); },
        palette::button_blue);
    for (int i = 0; i < 4; ++i) {
        Object& view = panel(hud, "Cam View " + std::to_string(i + 1),
                             Place::top_right(60, 30, 250, 160), {0.9f, 0.9f, 0.9f, 0.85f});
        text(view, "Cam View Label", std::to_string(i + 1), Place::fill(), 22, palette::dark_text);
        view.set_active(i == 0);
        g.Cam_NUMBR_PNG.emplace_back(&view);
    }
    return hud;
}

// The window's keys for the HUD buttons (desktop/input_map.h names the buttons).
void add_key_shortcuts(Object& hud) {
    auto& keys = hud.add_component<HudShortcuts>();
    keys.shortcuts = {{"Horn", {"Horn"}},
                      {"Lights", {"Lights On", "Lights Off"}},
                      {"Camera", {"Camera"}},
                      {"Pause", {"Pause"}}};
}

Object& build_objective_bar(Object& ui) {
    Object& bar = panel(ui, "Objective Bar", Place::top(560, 56, 140), palette::panel);
    text(bar, "Objective Text", "Pick up the passengers, then drive to the finish",
         Place::centre(520, 50, 40, 0), 22);
    auto& clock = text(bar, "Level Clock", "00:00", Place::top_left(90, 50, 8, 3), 26);
    bar.add_component<TIMER>().timeText = &clock;
    bar.set_active(false);
    return bar;
}

engine::AudioSource& audio_child(Object& parent, const std::string& name, const char* clip,
                                 bool loop) {
    auto& source = parent.add_child(name).add_component<engine::AudioSource>();
    source.set_clip(engine::AudioClip::make(clip, loop ? 0.0 : 1.2));
    source.set_loop(loop);
    return source;
}

const LevelLayout* selected_level(const ModeLayout& layout) {
    const int n = LevelSelectionBusSimu::LevelNo;
    if (n < 0 || static_cast<std::size_t>(n) >= layout.levels.size()) return nullptr;
    return &layout.levels[static_cast<std::size_t>(n)];
}

}  // namespace

engine::BuildTask build_mode1_scene(engine::Scene& scene, ContentPaths paths) {
    std::string error;
    const auto layout = load_mode_layout(paths.level_file("mode1.json"), error);
    if (!layout) throw std::runtime_error(error);

    engine::sky_material(scene.world()).set_color({0.55f, 0.75f, 0.95f, 1});
    make_ground(scene);

    Object& controller = scene.create("GameController");
    GamePlayeBusss& g = controller.add_component<GamePlayeBusss>();
    g.Horn = &audio_child(controller, "Horn", "horn", false);
    g.Bg_Music_New = &audio_child(controller, "Level Music", "game", true);
    g.Bg_Music_main = &audio_child(controller, "Pause Music", "menu", true);

    Object& ui = canvas(scene, "Level UI");
    build_panels(ui, g);
    co_yield 0.05f;

    // AssetsBus, in index order.
    Object& world_props = scene.create("Level Props");
    Object& stop_group = make_stop_group(world_props);  // 0
    Object& at_stop = notice(ui, "Passengers Boarding", "Passengers are boarding...",
                             Place::top(520, 60, 210));  // 1
    // The level shows this at the stop and never hides it: it goes with the boarding.
    at_stop.add_component<kit::ShowFor>().seconds = 11.0;
    Object& unused = world_props.add_child("Unused Prop");  // 2
    unused.set_active(false);
    Object& plaza_ahead = notice(ui, "Toll Plaza Ahead", "Toll plaza ahead - slow down",
                                 Place::top(520, 60, 210));  // 3
    Object& plaza_notice =
        notice(ui, "Paying Toll", "Paying the toll...", Place::top(520, 60, 280));  // 4
    Object& plaza_anim = world_props.add_child("Toll Barrier Animator");            // 5
    plaza_anim.add_component<engine::Animator>().set_enabled(false);
    Object& controls = build_driving_controls(ui, g);  // 6
    add_key_shortcuts(controls);
    Object& arrival = notice(ui, "Arrived", "You have arrived!", Place::top(520, 70, 210));  // 7
    Object& level_camera = world_props.add_child("Level Camera");                            // 8
    auto& cam = level_camera.add_component<engine::Camera>();
    cam.set_depth(1);
    cam.set_enabled(false);
    Object& objective = build_objective_bar(ui);     // 9
    Object& intro = make_intro_camera(world_props);  // 10
    Object& map_bar = notice(ui, "Level Hint", "Follow the road to the bus stop",
                             Place::bottom(560, 50, 20));  // 11
    map_bar.set_active(true);
    for (Object* o : {&stop_group, &at_stop, &unused, &plaza_ahead, &plaza_notice, &plaza_anim,
                      &controls, &arrival, &level_camera, &objective, &intro, &map_bar}) {
        g.AssetsBus.emplace_back(o);
    }
    g.Passn_UP_Dummy = {Ref<Object>(&stop_group.child(2))};
    co_yield 0.1f;

    // The buses; the chase camera follows the one the garage selected.
    Object& buses = scene.create("Buses");
    for (int b = 0; b < kGarageBusCount; ++b) {
        BusParts parts = make_bus(buses, b);
        parts.bus->add_component<PlayerBusSim>().GamePlays = &g;
        parts.bus->add_component<kit::BoardingStarter>().level = &g;
        g.Playerbus.emplace_back(parts.bus);
        g.Door_Bus.emplace_back(parts.door);
        g.PassengerUp.emplace_back(parts.boarding);
        g.Char_Sit.emplace_back(parts.seated);
        g.HeadLights_Me.emplace_back(parts.headlights);
    }
    const int selected = std::clamp(Garage::_index, 0, kGarageBusCount - 1);
    level_camera.add_component<vehicle::CameraRig>().set_target(
        g.Playerbus[static_cast<std::size_t>(selected)]);
    co_yield 0.2f;

    Object& markers = scene.create("Level Markers");
    Object& levels = scene.create("Levels");
    const std::size_t count = layout->levels.size();
    for (std::size_t i = 0; i < count; ++i) {
        const LevelLayout& level = layout->levels[i];
        const std::string n = std::to_string(i + 1);
        LevelObjects made = build_level(levels, level, layout->road_width, static_cast<int>(i));
        g.LevelsBus.emplace_back(made.root);
        g.traffic.emplace_back(made.traffic);
        g.Pos_Start.emplace_back(&marker(markers, "Start " + n, level.start));
        g.Pos_point_PassngrUp.emplace_back(&marker(markers, "Stop Group " + n, level.stop_group));
        g.Pos_Bus_Pasngr_UP.emplace_back(&marker(markers, "Stop Hold " + n, level.stop_hold));
        co_yield 0.2f + 0.8f * static_cast<float>(i + 1) / static_cast<float>(count);
    }
    // The stop group waits at the selected level's stop from the start (the level
    // moves it there only after the start view or the introduction).
    if (const auto* level = selected_level(*layout)) place(stop_group, level->stop_group);

    const auto problems = g.validate(kGarageBusCount, count);
    if (!problems.empty()) {
        std::string all = "the Mode 1 scene is incomplete:";
        for (const auto& p : problems) all += " " + p + ";";
        throw std::runtime_error(all);
    }
}

}  // namespace content
