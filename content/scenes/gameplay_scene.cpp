// The "MOde_Raxo" scene. Map of this file:
//   1. the level UI: the HUD, the objective, the panels (panles)
//   2. the buses, one per level, with the children the trigger handler switches
//   3. the introductions: a camera flight over each level
//   4. the whole scene put together: the controller's arrays in index order
// The levels' world and the scenes of the Asset array are in
// gameplay_scene_world.cpp.

#include "content/scenes/gameplay_scene.h"

#include "content/sounds/bus_sound_rig.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/bus_model.h"
#include "content/controls.h"
#include "content/driving_controls.h"
#include "content/level_scene_kit.h"
#include "content/scene_kit.h"
#include "content/scenes/gameplay_scene_parts.h"
#include "content/shapes/shape_names.h"
#include "content/world_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/bus_levels/cutscene_camera.h"
#include "game/bus_levels/hud_shortcuts.h"
#include "game/common/camera_views.h"
#include "game/common/strip_under_panels.h"
#include "game/second_campaign/camera_view_button.h"
#include "game/second_campaign/gameplay.h"
#include "game/second_campaign/level_selection_d.h"
#include "game/second_campaign/player_md.h"

namespace content {

namespace {

using engine::Color;
using engine::Object;
using engine::Ref;
using engine::Vec3;
using namespace gameplay_scene;

constexpr int kLevels = static_cast<int>(kGameplayLevels);
constexpr std::array<Color, kLevels> kBusPaint{{{0.98f, 0.78f, 0.1f, 1},
                                                {0.74f, 0.64f, 0.4f, 1},
                                                {0.2f, 0.45f, 0.85f, 1},
                                                {0.8f, 0.2f, 0.15f, 1},
                                                {0.98f, 0.78f, 0.1f, 1}}};
// Which traffic root (trfic) each level's traffic is: level 3 has none.
constexpr std::array<int, kLevels> kTrafficRoot{0, 1, 2, -1, 3};

// --- 1. the level UI -----------------------------------------------------------------

Object& build_hud(Object& ui, Gameplay& g) {
    Object& hud = ui.add_child("Driving Controls");
    button(hud, "Pause", "II", Place::top_right(70, 70, 20, 140),
           engine::bind(g, &Gameplay::gmpuse));
    // The horn over the accelerator, under the road help's map at the right.
    auto& horn = button(hud, "Horn", "Horn", Place::bottom_right(120, 70, 30, 220), nullptr);
    horn.on_press.add_listener(engine::bind(g, &Gameplay::busHorn));
    horn.on_release.add_listener(engine::bind(g, &Gameplay::busHornstop));
    auto& brake = button(hud, "Brake", "Brake", Place::bottom_right(150, 90, 170, 30), nullptr,
                         {0.85f, 0.2f, 0.15f, 1});
    brake.on_press.add_listener(engine::bind(g, &Gameplay::BrakeDown));
    brake.on_release.add_listener(engine::bind(g, &Gameplay::BrakeUp));
    const struct {
        const char* name;
        const char* label;
        void (Gameplay::*mode)();
        vehicle::MobileInputMode chosen;
    } modes[] = {
        {"Steering", "Wheel", &Gameplay::Steering, vehicle::MobileInputMode::SteeringWheel},
        {"Touch", "Buttons", &Gameplay::Touch, vehicle::MobileInputMode::TouchButtons},
        {"Tilt", "Tilt", &Gameplay::tilt, vehicle::MobileInputMode::Tilt}};
    std::vector<kit::OnScreenDriving::ModeButton> lit;
    // The input modes as a row of their own, which steps aside under the panels
    // (build_level_ui): the pause and result panels bring the rectangle ad over
    // the bottom left, where the row is.
    Object& row = hud.add_child("Input Modes");
    float dx = 20;
    for (const auto& m : modes) {
        auto& b = button(row, m.name, m.label, Place::bottom_left(110, 56, dx, 20),
                         engine::bind(g, m.mode), palette::button_blue);
        lit.push_back({m.chosen, &b});
        dx += 120;
    }
    // The wheel and the arrows above the input-mode buttons, under the road
    // help's arrow and speedometer; the level's own brake button is the brake
    // pedal, the accelerator right of it, under the horn.
    OnScreenPlaces places;
    places.wheel = Place::bottom_left(166, 166, 30, 84);
    places.left = Place::bottom_left(110, 110, 30, 100);
    places.right = Place::bottom_left(110, 110, 160, 100);
    places.accelerator = Place::bottom_right(90, 170, 40, 30);
    kit::OnScreenDriving& driving = build_on_screen_driving(hud, places, &brake);
    driving.mode_buttons = std::move(lit);
    driving.player_drives = [g = Ref<Gameplay>(&g), body_of = BodyOf{}]() mutable {
        Gameplay* level = g.get();
        return level && bus_free(body_of(level->bus()));
    };
    // The driving camera's views, left of the pause button; the views come with
    // the driving camera (build_gameplay_scene).
    auto& views = hud.add_component<CameraViewButton>();
    button(hud, "Camera", "View", Place::top_right(84, 60, 96, 145),
           engine::bind(views, &CameraViewButton::Next), palette::button_blue);
    // The window's keys: Esc pauses, H holds the horn, C steps the views.
    auto& keys = hud.add_component<HudShortcuts>();
    keys.shortcuts = {{std::string(controls::kPause), {"Pause"}},
                      {std::string(controls::kHorn), {"Horn"}, 0, /*hold=*/true},
                      {std::string(controls::kCamera), {"Camera"}}};
    hud.set_active(false);
    return hud;
}

Object& build_pause_panel(Object& ui, Gameplay& g) {
    Object& pause = panel(ui, "Pause Panel", Place::centre(600, 440, 300, 20));
    text(pause, "Pause Title", "Paused", Place::top(560, 70, 20), 44);
    main_action(button(pause, "Resume", "Resume", Place::centre(260, 64, 0, -90),
                       engine::bind(g, &Gameplay::resume)));
    button(pause, "Pause Restart", "Restart", Place::centre(220, 60, -130, 0),
           engine::bind(g, &Gameplay::Restart), palette::button_blue);
    button(pause, "Pause Home", "Home", Place::centre(220, 60, 130, 0),
           engine::bind(g, &Gameplay::home), palette::button_blue);
    text(pause, "Volume Label", "Sound", Place::centre(140, 44, -200, 100), 28);
    button(pause, "Volume Down", "Quiet", Place::centre(150, 56, -30, 100),
           engine::bind(g, &Gameplay::ChangeVolume), palette::button_blue);
    button(pause, "Volume Up", "Full", Place::centre(150, 56, 140, 100),
           engine::bind(g, &Gameplay::ChangeVolume1), palette::button_blue);
    pause.set_active(false);
    return pause;
}

// Asset[1], Asset[2] and the seven panels.
struct LevelUi {
    Object* hud = nullptr;
    Object* objective = nullptr;
    std::array<Object*, 7> panles{};
    Object* skip_intro = nullptr;
};

LevelUi build_level_ui(engine::Scene& scene, Gameplay& g) {
    // Over the scenes' captions (sort order 1): the wait overlay covers everything.
    Object& ui = canvas(scene, "Level UI", 2);
    LevelUi out;
    out.hud = &build_hud(ui, g);
    out.objective = &notice(ui, "Level Objective",
                            "Pick up the children at the stop, then drive them to school",
                            Place::top(900, 56, 150));
    out.panles[0] = &notice(ui, "Arrival Panel", "You have arrived!", Place::top(760, 60, 150));
    LevelButtons buttons;
    buttons.next = engine::bind(g, &Gameplay::Next);
    buttons.replay = engine::bind(g, &Gameplay::Restart);
    buttons.home = engine::bind(g, &Gameplay::home);
    // The result and pause panels keep clear of the rectangle banner at the
    // bottom left, which they show.
    out.panles[1] = &build_result_panel(ui, buttons, "+500 cash", Place::centre(620, 440, 300, 20));
    out.panles[2] =
        &build_fail_panel(ui, buttons, "The bus left the road.", Place::centre(600, 400, 300, 20));
    out.panles[3] = &notice(ui, "Message Panel", "Let's go!", Place::top(520, 70, 230));
    out.panles[4] = &build_pause_panel(ui, g);
    Object& unused = panel(ui, "Unused Panel", Place::centre(10, 10));
    unused.set_active(false);
    out.panles[5] = &unused;
    Object& wait = panel(ui, "Wait Overlay", Place::fill(), palette::cover);
    text(wait, "Wait Overlay Text", "Please wait...", Place::centre(600, 80), 44);
    wait.set_active(false);
    out.panles[6] = &wait;
    // An introduction seen before ends on Skip, Enter or Esc (no pause to open then).
    out.skip_intro = &button(ui, "Skip Intro", "Skip", Place::bottom_right(180, 70, 30, 40),
                             engine::bind(g, &Gameplay::SkipIntro))
                          .object();
    out.skip_intro->set_active(false);
    ui.add_component<HudShortcuts>().shortcuts = {{std::string(controls::kSkip), {"Skip Intro"}},
                                                  {std::string(controls::kPause), {"Skip Intro"}}};
    // The on-screen controls step aside for every panel, the notices included.
    auto& driving = *out.hud->get_component_in_children<kit::OnScreenDriving>(true);
    auto& modes = out.hud->add_component<kit::StripUnderPanels>();
    modes.strip = out.hud->find_descendant("Input Modes");
    for (Object* p : out.panles) {
        driving.panels.emplace_back(p);
        modes.panels.emplace_back(p);
    }
    return out;
}

// --- 2. the buses ---------------------------------------------------------------------

struct SchoolBus {
    // These pointers do not own anything: the objects belong to the scene's hierarchy. `seated`
    // and `door` are kept because the controller has arrays of its own for them, beside reaching
    // the bus's children by index.
    Object* bus = nullptr;
    Object* seated = nullptr;
    Object* door = nullptr;
};

// Children by index: 0 the shut door, 1 the drop-off (with its view), 2 more
// passengers getting off, 3 the passengers walking away (with its view), 4 the
// seated passengers, 5 the door's animator, 6 the wheels.
SchoolBus school_bus(Object& parent, int level) {
    SchoolBus out;
    // The garage's school bus in each level's paint; the people outside stand on
    // the road, a ride height below the bus's origin.
    constexpr int kModel = 0;
    const float road = -ride_height(kBusModels[kModel]);
    const DoorSpot door_at = door_spot(kModel);
    Object& bus = make_bus_body(parent, "School Bus " + std::to_string(level + 1), kModel,
                                kBusPaint[static_cast<std::size_t>(level)]);
    prop(bus, "Door Shut", shape::kBusDoor, {0.05f, door_at.height, 1.1f}, Color::white(),
         door_at.centre);
    // Everyone who gets off steps out of the door (on the right) and walks on:
    // each starts a pace further inside, so they come out one after the other.
    const Vec3 door_in{door_at.centre.x - 0.9f, road, door_at.centre.z};
    const Vec3 door_out{door_at.centre.x + 0.8f, road, door_at.centre.z};
    const auto off_the_bus = [&](Object& group, const std::string& name, int k, Vec3 to,
                                 Color shirt, bool child, float seconds) {
        const Vec3 inside = door_in + Vec3{0, 0, -0.9f * static_cast<float>(k)};
        door_walker(group, name, {inside, door_in, door_out, to}, shirt, child, false, seconds);
    };
    Object& drop = bus.add_child("Drop-off");
    for (int k = 0; k < 3; ++k) {
        off_the_bus(
            drop, "Getting Off " + std::to_string(k + 1), k,
            {2.4f + 0.7f * static_cast<float>(k), road, 4.6f - 0.9f * static_cast<float>(k)},
            {0.9f, 0.3f + 0.2f * static_cast<float>(k), 0.3f, 1}, true, 3.0f);
    }
    // From behind the bus on the door side, toward where they go.
    view_camera(drop, "Drop-off View", {5.5f, 4, -9}, {2.5f, 0.5f, 4}, 2.0f);
    caption(drop, "Drop-off Caption", "The passengers are getting off...");
    drop.set_active(false);
    Object& crowd = bus.add_child("Drop-off Crowd");
    for (int k = 0; k < 3; ++k) {
        off_the_bus(
            crowd, "Stepping Down " + std::to_string(k + 1), k + 3,
            {4.2f + 0.8f * static_cast<float>(k), road, 2.0f + 0.7f * static_cast<float>(k)},
            {0.3f, 0.5f, 0.9f, 1}, true, 4.5f);
    }
    off_the_bus(crowd, "Teacher", 6, {5.5f, road, 5.5f}, {0.55f, 0.2f, 0.5f, 1}, false, 5.0f);
    crowd.set_active(false);
    Object& away = bus.add_child("Walking Away");
    for (int k = 0; k < 4; ++k) {
        const Vec3 from{4.0f + 0.8f * static_cast<float>(k), road,
                        3.0f + 0.7f * static_cast<float>(k)};
        // On along the verge ahead of the bus, clear of what stands at the finish.
        const Vec3 to{4.6f + 0.5f * static_cast<float>(k), road,
                      13.0f + 1.4f * static_cast<float>(k)};
        door_walker(away, "Walking " + std::to_string(k + 1), {from, to}, {0.95f, 0.6f, 0.15f, 1},
                    true, false, 3.8f);
    }
    view_camera(away, "Walking Away View", {2.6f, 3.2f, -6}, {4.6f, 0.6f, 9}, 2.1f);
    caption(away, "Walking Away Caption", "Off they go!");
    away.set_active(false);
    Object& seated = bus.add_child("Seated Passengers");
    add_seated_passengers(seated, kModel, 6);
    seated.set_active(false);
    Object& door = bus.add_child("Door");
    door.transform().set_local_position(door_at.centre);
    door.add_component<engine::Animator>().set_enabled(false);
    add_bus_wheels(bus, kModel);
    add_bus_sounds(bus, door, nullptr);
    out.bus = &bus;
    out.seated = &seated;
    out.door = &door;
    return out;
}

// --- 3. the introductions ------------------------------------------------------------------

Object& introduction(Object& parent, const Level& level, int index) {
    // Each introduction carries its own camera, flight and title, so switching this one object
    // shows or hides the whole of it.
    Object& intro = parent.add_child("Introduction " + std::to_string(index + 1));
    // The driving camera is off while it flies, so it is the view.
    intro.add_component<engine::Camera>().set_depth(0.5f);
    auto& flight = intro.add_component<CutsceneCamera>();
    flight.from = level.intro_from;
    flight.to = level.intro_to;
    flight.look_at = level.intro_look_at;
    // The flight takes its length from the controller's own table, so both use the same time for a
    // level; `index` must therefore be a valid entry of that table.
    flight.duration = Gameplay::kIntroSeconds[static_cast<std::size_t>(index)];
    caption(intro, "Introduction Title " + std::to_string(index + 1), level.layout->name);
    intro.set_active(false);
    return intro;
}

}  // namespace

// --- 4. the scene ----------------------------------------------------------------------------

engine::BuildTask build_gameplay_scene(engine::Scene& scene, ContentPaths paths) {
    std::string error;
    const auto layout = load_mode_layout(paths.level_file("gameplay.json"), error);
    if (!layout) throw std::runtime_error(error);
    const std::vector<Level> levels = read_levels(*layout);
    for (int i = 0; i < kLevels; ++i) {
        if (kTrafficRoot[static_cast<std::size_t>(i)] < 0 &&
            !layout->levels[static_cast<std::size_t>(i)].traffic.empty()) {
            throw std::runtime_error("gameplay.json: levels[" + std::to_string(i) +
                                     "].traffic: this level has no traffic");
        }
    }

    // Level 0 keeps the scene's own sky; levels 1 to 4 switch to the evening one.
    scene.world().render_settings().sky =
        engine::Material::make("Day Sky", {0.55f, 0.78f, 0.98f, 1});
    make_ground(scene, layout->levels);

    Object& controller = scene.create("GameController");
    Gameplay& g = controller.add_component<Gameplay>();
    g.Horn = &audio_child(controller, "Horn", "horn", /*loop=*/true);
    // The place heard around the bus, under everything else.
    audio_child(controller, "Ambience", "city ambience", true).set_play_on_enable(true);
    const std::array<std::pair<const char*, const char*>, 3> music{
        {{"Level 1 Music", "game"}, {"Level Music", "music"}, {"Level 5 Music", "theme"}}};
    for (const auto& [name, clip] : music) {
        engine::AudioSource& source = audio_child(controller, name, clip, true);
        source.set_play_on_enable(true);
        source.object().set_active(false);
        g.sound.emplace_back(&source.object());
    }
    g.skybox = engine::Material::make("Evening Sky", {0.96f, 0.62f, 0.45f, 1});
    // Just before sunset: a long warm light, the lamps and windows coming on.
    engine::set_time_of_day(*g.skybox, 19.4f);

    const LevelUi ui = build_level_ui(scene, g);
    for (Object* p : ui.panles) g.panles.emplace_back(p);
    g.skip_intro = ui.skip_intro;
    co_yield 0.1f;

    Object& buses = scene.create("Buses");
    std::vector<SchoolBus> school_buses;
    for (int i = 0; i < kLevels; ++i) {
        SchoolBus b = school_bus(buses, i);
        b.bus->add_component<Player_MD>().gameplay = &g;
        place(*b.bus, levels[static_cast<std::size_t>(i)].layout->start);
        g.player.emplace_back(b.bus);
        g.mansit.emplace_back(b.seated);
        school_buses.push_back(b);
    }
    g.door.put(Gameplay::DoorAt::Level0, school_buses[0].door);
    g.door.put(Gameplay::DoorAt::Unused, school_buses[1].door);
    g.door.put(Gameplay::DoorAt::Level4, school_buses[4].door);
    co_yield 0.2f;

    Object& props = scene.create("Level Props");
    const int selected = std::clamp(LevelSelection_D::LevelNo, 0, kLevels - 1);
    Object& driving_camera =
        build_level_camera(props, *school_buses[static_cast<std::size_t>(selected)].bus);
    kit::component_of<engine::Camera>(driving_camera).set_enabled(true);
    auto& views = driving_camera.add_component<kit::RigCameraViews>();
    fill_camera_views(views, *school_buses[static_cast<std::size_t>(selected)].bus, 0);
    ui.hud->get_component<CameraViewButton>()->views = &views;
    const std::vector<Object*> camp =
        build_camp_scene(props, on_ground(levels[1].layout->finish.pose));
    Object& mid3_view = build_boarding_view(props, "Village Boarding",
                                            level_with_stop(levels, "mid3").layout->stop_group,
                                            "The villagers are getting on...");
    Object& lion_scene =
        build_lion_scene(props, level_with_stop(levels, "lion").layout->stop_group);
    Object& mid4_view = build_boarding_view(props, "Farm Boarding",
                                            level_with_stop(levels, "mid4").layout->stop_group,
                                            "The farm workers are getting on...");
    const std::vector<Object*> gate = build_farm_gate(props, levels[3].layout->start);
    Object& crossing =
        build_children_crossing(props, level_with_stop(levels, "mid5").layout->stop_group);
    using AssetAt = Gameplay::AssetAt;
    const std::pair<AssetAt, Object*> assets[] = {
        {AssetAt::DrivingCamera, &driving_camera}, {AssetAt::DrivingHud, ui.hud},
        {AssetAt::Level0Objective, ui.objective},  {AssetAt::Level1Finish1, camp[0]},
        {AssetAt::Level1Finish2, camp[1]},         {AssetAt::Level1Finish3, camp[2]},
        {AssetAt::Mid3Hold, &mid3_view},           {AssetAt::LionScene, &lion_scene},
        {AssetAt::Mid4Hold, &mid4_view},           {AssetAt::Level3Hidden, gate[0]},
        {AssetAt::Level3Shown, gate[1]},           {AssetAt::Mid5Hold, &crossing}};
    for (const auto& [slot, o] : assets) g.Asset.put(slot, o);
    co_yield 0.3f;

    Object& markers = scene.create("Level Markers");
    using PosmidAt = Gameplay::PosmidAt;
    g.posmid.put(PosmidAt::Level0AfterIntro,
                 &marker(markers, "Level 1 Appears", *levels[0].appears_at));
    for (const auto& [slot, tag] :
         {std::pair{PosmidAt::Mid, "mid"}, std::pair{PosmidAt::Mid3, "mid3"},
          std::pair{PosmidAt::Mid4, "mid4"}}) {
        g.posmid.put(slot, &marker(markers, std::string("Hold ") + tag,
                                   level_with_stop(levels, tag).layout->stop_hold));
    }
    // The by-index arrays, filled from the levels that hold their entries.
    std::array<Ref<Object>, 3> standman{}, upman{};
    std::array<Ref<Object>, 4> trfic{};
    constexpr std::array<const char*, 3> kBoardingStops{"mid", "mid3", "mid4"};

    Object& level_roots = scene.create("Levels");
    Object& intros = scene.create("Introductions");
    for (int i = 0; i < kLevels; ++i) {
        const Level& level = levels[static_cast<std::size_t>(i)];
        const LevelWorld w = build_level_world(level_roots, level, layout->road_width, i);
        g.Levels.emplace_back(w.root);
        g.parking.emplace_back(w.parking);
        g.chkpoint.emplace_back(w.checkpoints);
        g.Posstart.emplace_back(
            &marker(markers, "Start " + std::to_string(i + 1), level.layout->start));
        g.anim.emplace_back(&introduction(intros, level, i));
        if (const int t = kTrafficRoot[static_cast<std::size_t>(i)]; t >= 0)
            trfic[static_cast<std::size_t>(t)] = w.traffic;
        for (std::size_t k = 0; k < kBoardingStops.size(); ++k) {
            if (level.stop_tag != kBoardingStops[k]) continue;
            standman[k] = w.waiting;
            upman[k] = w.boarding;
        }
        co_yield 0.3f + 0.7f * static_cast<float>(i + 1) / kLevels;
    }
    // The "mid4" stop's waiting passengers come with level 3's introduction.
    if (standman[2]) standman[2]->set_active(false);
    g.standman = {standman[0], standman[1], standman[2]};
    g.upman = {upman[0], upman[1], upman[2]};
    g.trfic = {trfic[0], trfic[1], trfic[2], trfic[3]};

    require_complete("MOde_Raxo", g.validate(kLevels));
}

}  // namespace content
