// The "SampleScene terrain" scene. Map of this file:
//   1. the level UI: the driving controls, skip, the panels, the victory
//   2. the bus, with the children Player_2 addresses by index
//   3. the people who leave the bus at the selected level's drop-offs
//   4. the whole scene put together: the controller's arrays in index order
// The levels' world and the cut-scene shots are in terrain_scene_world.cpp.

#include "content/scenes/terrain_scene.h"

#include "content/sounds/bus_sound_rig.h"

#include <algorithm>
#include <stdexcept>

#include "content/bus_model.h"
#include "content/controls.h"
#include "content/driving_controls.h"
#include "content/level_scene_kit.h"
#include "content/scene_kit.h"
#include "content/scenes/gameplay_scene_parts.h"
#include "content/scenes/terrain_scene_parts.h"
#include "content/shapes/shape_names.h"
#include "content/world_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/world.h"
#include "game/bus_levels/cutscene_camera.h"
#include "game/bus_levels/hud_shortcuts.h"
#include "game/common/camera_views.h"
#include "game/second_campaign/camera_view_button.h"
#include "game/second_campaign/door_swing.h"
#include "game/second_campaign/gameplay2.h"
#include "game/second_campaign/level_selection_2.h"
#include "game/second_campaign/passenger_gait.h"
#include "game/second_campaign/player_2.h"
#include "vehicle/waypoint_follower.h"

namespace content {

namespace {

using engine::Color;
using engine::Object;
using engine::Primitive;
using engine::Vec3;
using namespace terrain_scene;
using Kind = Player_2::Kind;

constexpr int kLevels = static_cast<int>(kTerrainLevels);
constexpr Color kBusPaint{0.12f, 0.55f, 0.52f, 1};  // the valley line's teal
// The bus's own views rank below the driving camera, above the shots (0.5).
constexpr float kBusViewDepth = 0.6f;

// --- 1. the level UI --------------------------------------------------------------------

Object& build_hud(Object& ui, Gameplay2& g) {
    Object& hud = ui.add_child("Driving Controls");
    button(hud, "Pause", "II", Place::top_right(70, 70, 20, 140),
           engine::bind(g, &Gameplay2::Pause));
    auto& horn = button(hud, "Horn", "Horn", Place::bottom_right(120, 70, 30, 130), nullptr);
    horn.on_press.add_listener(engine::bind(g, &Gameplay2::Playhorn));
    horn.on_release.add_listener(engine::bind(g, &Gameplay2::Stophorn));
    auto& wheel = button(hud, "Steering", "Wheel", Place::bottom_left(110, 56, 20, 20),
                         engine::bind(g, &Gameplay2::Steering), palette::button_blue);
    auto& touch = button(hud, "Touch", "Buttons", Place::bottom_left(110, 56, 140, 20),
                         engine::bind(g, &Gameplay2::Touch), palette::button_blue);
    // The wheel and the arrows above the input-mode buttons, under the road
    // help's arrow and speedometer; the pedals where the bus campaign has them.
    OnScreenPlaces places;
    places.wheel = Place::bottom_left(166, 166, 30, 84);
    places.left = Place::bottom_left(110, 110, 30, 100);
    places.right = Place::bottom_left(110, 110, 160, 100);
    kit::OnScreenDriving& driving = build_on_screen_driving(hud, places);
    driving.mode_buttons = {{vehicle::MobileInputMode::SteeringWheel, &wheel},
                            {vehicle::MobileInputMode::TouchButtons, &touch}};
    driving.player_drives = [g = engine::Ref<Gameplay2>(&g), body_of = BodyOf{}]() mutable {
        Gameplay2* level = g.get();
        return level && bus_free(body_of(level->bus()));
    };
    // The driving camera's views, left of the pause button; the views come with
    // the driving camera (build_terrain_scene).
    auto& views = hud.add_component<CameraViewButton>();
    button(hud, "Camera", "View", Place::top_right(84, 60, 96, 145),
           engine::bind(views, &CameraViewButton::Next), palette::button_blue);
    // The window's keys: Esc pauses, H holds the horn, C steps the views.
    auto& keys = hud.add_component<HudShortcuts>();
    keys.shortcuts = {{std::string(controls::kPause), {"Pause"}},
                      {std::string(controls::kHorn), {"Horn"}, 0, /*hold=*/true},
                      {std::string(controls::kCamera), {"Camera"}}};
    return hud;
}

Object& build_pause_panel(Object& ui, Gameplay2& g) {
    Object& pause = panel(ui, "Pause Panel", Place::centre(600, 360, 300, 20));
    text(pause, "Pause Title", "Paused", Place::top(560, 70, 20), 44);
    main_action(button(pause, "Resume", "Resume", Place::centre(260, 64, 0, -40),
                       engine::bind(g, &Gameplay2::Resume)));
    button(pause, "Pause Restart", "Restart", Place::centre(220, 60, -130, 60),
           engine::bind(g, &Gameplay2::Restart), palette::button_blue);
    button(pause, "Pause Home", "Home", Place::centre(220, 60, 130, 60),
           engine::bind(g, &Gameplay2::Home), palette::button_blue);
    controls_button(pause, Place::centre(220, 56, 0, 135));
    pause.set_active(false);
    return pause;
}

Object& build_victory(Object& ui) {
    Object& v = panel(ui, "Victory", Place::fill(), {0.02f, 0.05f, 0.1f, 0.45f});
    text(v, "Victory Text", "Well driven!", Place::centre(800, 120, 0, -20), 72,
         {1.0f, 0.85f, 0.2f, 1});
    const Color stars[] = {{1, 0.85f, 0.2f, 1}, {0.3f, 0.9f, 1, 1}, {1, 0.4f, 0.6f, 1}};
    for (int k = 0; k < 6; ++k) {
        panel(v, "Star " + std::to_string(k + 1),
              Place::centre(36, 36, -330.0f + 132.0f * static_cast<float>(k),
                            k % 2 ? 90.0f : -120.0f),
              stars[k % 3]);
    }
    v.set_active(false);
    return v;
}

struct LevelUi {
    Object* hud = nullptr;
    Object* skip = nullptr;
    engine::Text* controls_in = nullptr;
    Object* resume = nullptr;
    Object* failed = nullptr;
    Object* complete = nullptr;
    Object* loading = nullptr;
    Object* victory = nullptr;
    Object* unused = nullptr;
};

LevelUi build_level_ui(engine::Scene& scene, Gameplay2& g) {
    // Over the shots' captions (sort order 1): the wait overlay covers everything.
    Object& ui = canvas(scene, "Level UI", 2);
    LevelUi out;
    out.hud = &build_hud(ui, g);
    out.skip =
        &main_action(button(ui, kTerrainSkipButton, "Skip", Place::bottom_right(180, 70, 30, 40),
                            engine::bind(g, &Gameplay2::Skip)))
             .object();
    out.skip->set_active(false);
    // Skip ends level 1's picture only: over it, how long the controls still wait.
    out.controls_in =
        &text(*out.skip, "Controls Countdown", "", Place::bottom_right(260, 44, 10, 120), 30);
    out.controls_in->object().set_active(false);
    // Enter skips, as it does every introduction.
    ui.add_component<HudShortcuts>().shortcuts = {{"Skip", {kTerrainSkipButton}}};
    out.resume = &build_pause_panel(ui, g);
    LevelButtons buttons;
    buttons.next = engine::bind(g, &Gameplay2::Next);
    buttons.replay = engine::bind(g, &Gameplay2::Restart);
    buttons.home = engine::bind(g, &Gameplay2::Home);
    // Clear of the rectangle banner at the bottom left, which they show.
    out.complete = &build_result_panel(ui, buttons, "Every passenger is where they wanted to be",
                                       Place::centre(640, 440, 300, 20));
    result_figures(*out.complete).level = &g;
    out.failed =
        &build_fail_panel(ui, buttons, "The bus left the road.", Place::centre(600, 400, 300, 20));
    out.victory = &build_victory(ui);
    Object& wait = panel(ui, "Wait Overlay", Place::fill(), palette::cover);
    text(wait, "Wait Overlay Text", "Please wait...", Place::centre(600, 80, 290, 0), 44);
    wait.set_active(false);
    out.loading = &wait;
    out.unused = &panel(ui, "Unused Panel", Place::centre(10, 10));
    out.unused->set_active(false);
    // The on-screen controls step aside for every panel, and for the skip button
    // of the introduction and the cut-scenes, which sits where the pedals do.
    auto& driving = *out.hud->get_component_in_children<kit::OnScreenDriving>(true);
    for (Object* p : {out.skip, out.resume, out.failed, out.complete, out.victory, out.loading})
        driving.panels.emplace_back(p);
    return out;
}

// --- 2. the bus ---------------------------------------------------------------------------

struct PickUpBus {
    Object* bus = nullptr;
    Object* seated = nullptr;
    Object* door_camera = nullptr;
    Object* fireworks = nullptr;
};

Object& bus_view(Object& bus, const std::string& name, Vec3 at, Vec3 target) {
    Object& cam = bus.add_child(name);
    cam.transform().set_local_position(at);
    cam.transform().set_local_rotation(engine::Quat::look_rotation(target - at));
    cam.add_component<engine::Camera>().set_depth(kBusViewDepth);
    cam.set_active(false);
    return cam;
}

// Children by index: 0 the stop camera, 1 the seated passengers, 2 the door camera,
// 3 the fireworks, 4 the route board, 5..13 the seat rows, 14 the door (its child 0 four times
// down turns the leaf), then the wheels.
PickUpBus pick_up_bus(Object& parent) {
    PickUpBus out;
    Object& bus = make_bus_body(parent, "Valley Bus", kTerrainBusModel, kBusPaint);
    const DoorSpot door_at = door_spot(kTerrainBusModel);
    // From ahead on the left, high: the door, the stop and the people at once.
    bus_view(bus, "Stop Camera", {-4, 7, 18}, {5, 0.8f, 1});  // 0
    Object& seated = bus.add_child("Seated Passengers");      // 1
    for (int k = 0; k < 6; ++k) {
        const int row = k / 2;  // two seats a row
        gameplay_scene::person(seated, "Seated " + std::to_string(k + 1),
                               {k % 2 ? 0.6f : -0.6f, 0.6f, -3.2f + 1.5f * static_cast<float>(row)},
                               {0.8f, 0.35f + 0.08f * static_cast<float>(k), 0.4f, 1}, false);
    }
    seated.set_active(false);
    // From the roadside ahead of the door, looking back along the bus at the people.
    out.door_camera = &bus_view(bus, "Door Camera", {9, 2.6f, 13}, {3, 1.1f, 1});  // 2
    Object& fireworks = bus.add_child("Fireworks");                                // 3
    const Color sparks[] = {{1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.8f, 1, 1}};
    for (int k = 0; k < 9; ++k) {
        const float a = 0.7f * static_cast<float>(k);
        prop(fireworks, "Spark " + std::to_string(k + 1), Primitive::Sphere, {0.7f, 0.7f, 0.7f},
             sparks[k % 3],
             {3.5f * std::cos(a), 7.0f + 1.2f * static_cast<float>(k % 3), 3.5f * std::sin(a)});
    }
    fireworks.set_active(false);
    // 4..13: the route board on the roof, and the seat rows (places only).
    prop(bus, "Roof Sign", Primitive::Box, {1.2f, 0.4f, 0.6f}, {0.98f, 0.8f, 0.15f, 1},
         {0, 3.2f, 4.0f});
    for (int k = 1; k <= 9; ++k) bus.add_child("Seat Row " + std::to_string(k));
    Object& rig = bus.add_child("Door Rig");  // 14
    rig.transform().set_local_position(door_at.centre);
    Object* link = &rig;
    for (const char* name : {"Door Frame", "Door Hinge", "Door Mount", "Door Leaf"})
        link = &link->add_child(name);
    // The leaves pose by this animator's "open", which DoorSwing keeps to "Dooropner".
    link->add_component<engine::Animator>();
    link->add_component<DoorSwing>();
    prop(*link, "Door Leaves", shape::kBusDoor, {0.05f, door_at.height, 1.1f}, Color::white());
    add_bus_wheels(bus, kTerrainBusModel);
    add_bus_sounds(bus, *link, nullptr);
    out.bus = &bus;
    out.seated = &seated;
    out.fireworks = &fireworks;
    return out;
}

// --- 3. the people leaving the bus -----------------------------------------------------------

// One group for a kind of drop-off, placed at the selected level's stop of that kind
// (a scene is built for one level, and Next and Restart build it again).
Object& leaving_group(Object& parent, const std::string& name, const Stop* at) {
    Object& group = parent.add_child(name);
    if (at) {
        const Vec3 from = outside_door(at->hold);
        const Vec3 right = at->hold.rotation().rotate({1, 0, 0});
        const Vec3 along = at->hold.rotation().rotate({0, 0, 1});
        for (int k = 0; k < 3; ++k) {
            const Vec3 start = from + along * (0.9f * static_cast<float>(k - 1));
            const Vec3 end = start + right * (7.0f + static_cast<float>(k)) +
                             along * (2.5f * static_cast<float>(k - 1));
            Object& w = walker(group, name + " " + std::to_string(k + 1), {start, end}, 1.2f, k + 3,
                               false, false);
            // They walk off as soon as the group is shown.
            w.get_component<vehicle::WaypointFollower>()->set_enabled(true);
            w.get_component<engine::Animator>()->set_bool("Manwalk", true);
        }
    }
    group.set_active(false);
    return group;
}

const Stop* stop_where(const Level& level, bool second_leavers) {
    for (const Stop& s : level.stops) {
        const Kind k = s.row->kind;
        const bool leaves = k == Kind::Leaving || k == Kind::DropOff || k == Kind::FinalDropOff;
        if (leaves && s.row->second_leavers == second_leavers) return &s;
    }
    return nullptr;
}

Object& introduction(Object& parent, const Flight& f) {
    Object& intro = parent.add_child("Introduction");
    Object& cam = intro.add_child("Introduction Camera");
    cam.add_component<engine::Camera>().set_depth(0.5f);
    auto& flight = cam.add_component<CutsceneCamera>();
    flight.from = f.from;
    flight.to = f.to;
    flight.look_at = f.look_at;
    flight.duration = Gameplay2::kIntroSeconds;
    gameplay_scene::caption(intro, "Introduction Caption",
                            "The valley line: the passengers are waiting at the stop");
    intro.set_active(false);
    return intro;
}

}  // namespace

// --- 4. the scene ----------------------------------------------------------------------------

engine::BuildTask build_terrain_scene(engine::Scene& scene, ContentPaths paths) {
    std::string error;
    const auto layout = load_mode_layout(paths.level_file("gameplay2.json"), error);
    if (!layout) throw std::runtime_error(error);
    const std::vector<Level> levels = read_levels(*layout);
    const int selected = std::clamp(LevelSelection_2::LevelNo, 0, kLevels - 1);
    const Level& shown = levels[static_cast<std::size_t>(selected)];

    scene.world().render_settings().sky =
        engine::Material::make("Valley Sky", {0.62f, 0.8f, 0.96f, 1});
    make_ground(scene, layout->levels);

    Object& controller = scene.create("GameController");
    Gameplay2& g = controller.add_component<Gameplay2>();
    g.AS = &audio_child(controller, "Horn", "horn", /*loop=*/true);
    // The place heard around the bus, under everything else.
    audio_child(controller, "Ambience", "country ambience", true).set_play_on_enable(true);
    engine::AudioSource& end_music = audio_child(controller, "Level End Music", "theme", false);
    end_music.set_play_on_enable(true);
    end_music.object().set_active(false);
    g.sound = &end_music.object();
    engine::AudioSource& music = audio_child(controller, "Level Music", "music", true);
    music.set_play_on_enable(true);
    g.sound1 = &music.object();

    const LevelUi ui = build_level_ui(scene, g);
    g.ui = ui.hud;
    g.skip = ui.skip;
    g.controls_in = ui.controls_in;
    g.resume = ui.resume;
    g.failed = ui.failed;
    g.Complet = ui.complete;
    g.Loading = ui.loading;
    g.victy = ui.victory;
    g.ComerPan = ui.unused;
    co_yield 0.1f;

    Object& buses = scene.create("Buses");
    const PickUpBus bus = pick_up_bus(buses);
    g.Player = {bus.bus};
    g.man = bus.seated;
    // A level that starts with a drop-off has its passengers aboard already.
    const Kind first = shown.stops.front().row->kind;
    bus.seated->set_active(first == Kind::Leaving || first == Kind::DropOff ||
                           first == Kind::FinalDropOff);

    Object& props = scene.create("Level Props");
    Object& driving_camera = build_level_camera(props, *bus.bus);
    kit::component_of<engine::Camera>(driving_camera).set_enabled(true);
    auto& views = driving_camera.add_component<kit::RigCameraViews>();
    fill_camera_views(views, *bus.bus, kTerrainBusModel);
    ui.hud->get_component<CameraViewButton>()->views = &views;
    driving_camera.set_active(false);  // the level start shows it
    g.rcccam = &driving_camera;
    g.level1anim = &introduction(props, *levels.front().intro);
    Object& leaving = scene.create("Leaving Passengers");
    Object& dropman = leaving_group(leaving, "Leaving", stop_where(shown, false));
    g.dropman2 = &leaving_group(leaving, "Leaving Last", stop_where(shown, true));

    auto& handler = bus.bus->add_component<Player_2>();
    handler.game = &g;
    handler.ui = ui.hud;
    handler.bcam = bus.door_camera;
    handler.fire = bus.fireworks;
    handler.dropman = &dropman;
    handler.comp = &props.add_child("Comp");
    co_yield 0.2f;

    // The shots, in the arrays' order.
    Object& shots = scene.create("Cut-scenes");
    std::vector<engine::Ref<Object>> anim(5);
    for (const Level& l : levels) {
        for (const CutScene& c : l.cutscenes) {
            Object& shot = build_cut_scene(shots, c, c.row->wait);
            if (c.row->anim < 0) {
                g.cam8 = &shot;
            } else {
                anim[static_cast<std::size_t>(c.row->anim)] = &shot;
            }
        }
    }
    for (const auto& a : anim) g.anim.push_back(a);
    co_yield 0.3f;

    // The levels; the per-stop arrays are numbered by the handler's table.
    Object& level_roots = scene.create("Levels");
    Object& poses = scene.create("Poses");
    std::vector<engine::Ref<Object>> passengers(std::size_t{2} * Gameplay2::kStops),
        markers(std::size_t{2} * Gameplay2::kStops), holds(Gameplay2::kStops),
        box(Player_2::kCutScenes.size()), arrows;
    for (int i = 0; i < kLevels; ++i) {
        const Level& level = levels[static_cast<std::size_t>(i)];
        const LevelWorld w = build_level_world(level_roots, level, layout->road_width, i);
        g.levels.emplace_back(w.root);
        g.start_Position.emplace_back(
            &marker(poses, "Start " + std::to_string(i + 1), level.layout->start));
        for (std::size_t s = 0; s < level.stops.size(); ++s) {
            const Stop& stop = level.stops[s];
            const auto k = static_cast<std::size_t>(stop.index);
            holds[k] = &marker(poses, "Hold " + std::string(stop.row->tag), stop.hold);
            for (std::size_t j = 0; j < 2; ++j) {
                passengers[2 * k + j] = w.passengers[s][j];
                markers[2 * k + j] = w.markers[s][j];
            }
        }
        for (std::size_t c = 0; c < level.cutscenes.size(); ++c)
            box[static_cast<std::size_t>(level.cutscenes[c].row->marker)] = w.cutscene_markers[c];
        for (Object* a : w.arrows) arrows.emplace_back(a);
        co_yield 0.3f + 0.7f * static_cast<float>(i + 1) / kLevels;
    }
    for (const auto& p : passengers) g.Pasengers.push_back(p);
    for (const auto& m : markers) g.parking.push_back(m);
    for (const auto& h : holds) g.pickpos.push_back(h);
    for (const auto& b : box) g.boxanim.push_back(b);
    for (const auto& a : arrows) g.arrow.push_back(a);

    require_complete(kTerrainScene, g.validate(kLevels));
}

}  // namespace content
