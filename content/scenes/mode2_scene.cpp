// The Mode 2 level scene. Map of this file:
//   1. the level file's Mode 2 section: the finish pose and the introductions
//   2. the level UI: panels, the stop's cover, HUD, notices, the introduction's
//      letterbox (the controller's PanelsM2 and the UI entries of DataM2)
//   3. the level camera (targetfollow) and the buses with the children the bus's
//      trigger handler shows (one arrival sign and one boarding group per level)
//   4. the chosen level's root (every level's for the load bench): road, scenery,
//      stop, checkpoints, finish, traffic and, for the first three, the
//      introduction's camera flight; built a level per step

#include "content/scenes/mode2_scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "content/bus_model.h"
#include "content/city/city.h"
#include "content/controls.h"
#include "content/level_fields.h"
#include "content/level_scene_kit.h"
#include "content/mode2_sections.h"
#include "content/scene_kit.h"
#include "content/shapes/shape_names.h"
#include "content/world_kit.h"
#include "engine/animation/timeline_player.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sky.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bsm2.h"
#include "game/bus_levels/animationtexture.h"
#include "game/bus_levels/follow_camera_views.h"
#include "game/bus_levels/game_playe_busss_mode2.h"
#include "game/bus_levels/hud_shortcuts.h"
#include "game/bus_levels/player_mode2.h"
#include "game/bus_levels/targetfollow.h"
#include "game/services/cross_scene.h"

namespace content {

namespace {

using engine::Object;
using engine::Primitive;
using engine::Ref;
using engine::Vec3;
using Controller = GamePlayeBusssMOde2;

// --- 1. the Mode 2 section ---------------------------------------------------------

double intro_length(int level) {
    switch (level) {
        case 0:
            return Controller::kLevel0Intro;
        case 1:
            return Controller::kLevel1Intro;
        default:
            return Controller::kLevel2Intro;
    }
}

std::vector<Mode2Level> read_sections(const ModeLayout& layout, const std::string& file) {
    std::vector<double> lengths;
    lengths.reserve(Controller::kIntroLevels);
    for (int i = 0; i < Controller::kIntroLevels; ++i) lengths.push_back(intro_length(i));
    try {
        return read_mode2_sections(layout, lengths);
    } catch (const fields::BadField& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

// --- 2. the level UI ----------------------------------------------------------------

// Built after the HUD and the notices, so that the panels and the covers are drawn
// over them.
LevelPanels build_panels(Object& ui, Controller& g) {
    // While the stop's interstitial runs and the passengers take their seats.
    Object& boarding = notice(ui, "Boarding Notice", "The passengers are taking their seats...",
                              Place::top(640, 70, 210));
    LevelButtons buttons;
    buttons.resume = engine::bind(g, &Controller::Game_ResumeM2);
    buttons.replay = engine::bind(g, &Controller::ReplayBSM2);
    buttons.home = engine::bind(g, &Controller::HOMEBS_M2);
    buttons.next = engine::bind(g, &Controller::Next);
    const LevelPanels p = build_level_panels(ui, g, buttons);
    using PanelAt = Controller::PanelAt;
    g.PanelsM2.put(PanelAt::Complete, p.complete);
    g.PanelsM2.put(PanelAt::Pause, p.pause);
    g.PanelsM2.put(PanelAt::StopCover, &boarding);
    g.PanelsM2.put(PanelAt::Loading, p.loading);
    g.Before_Loading = p.cover;
    return p;
}

// Bars over the top and bottom of the view and the introduction's line; shown
// only in a level that opens with an introduction, whose end hides it.
Object& build_letterbox(Object& ui, const Mode2Level* selected) {
    Object& box = ui.add_child("Introduction Letterbox");
    auto& rect = box.add_component<engine::UiRect>();
    rect.set_anchors({0, 0}, {1, 1});
    rect.set_size_delta({0, 0});
    const engine::Color bar{0, 0, 0, 0.85f};
    panel(box, "Letterbox Top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 70}}, bar);
    Object& bottom =
        panel(box, "Letterbox Bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 90}}, bar);
    text(bottom, "Introduction Caption", selected ? selected->caption : "",
         Place::centre(900, 60, -60, 0), 28);
    box.set_active(selected && selected->has_intro);
    return box;
}

// --- 3. the camera and the buses ------------------------------------------------------

constexpr Vec3 kChaseOffset{0, 5.5f, -13};
constexpr Vec3 kChaseTilt{12, 0, 0};
// Below the level camera (1): the boarding view shows while it is off, and the
// introductions' flights show before it is on.
constexpr float kBoardingViewDepth = 0.6f;
constexpr float kIntroViewDepth = 0.4f;

void camera_child(Object& parent, const std::string& name, Vec3 at, Vec3 look_at, float depth) {
    Object& cam = parent.add_child(name);
    cam.transform().set_local_position(at);
    cam.transform().set_local_rotation(engine::Quat::look_rotation(look_at - at));
    cam.add_component<engine::Camera>().set_depth(depth);
}

Object& build_level_camera(Object& parent, const std::vector<BusParts>& buses, const Object* start,
                           int model, kit::BusLevelController& controller) {
    Object& holder = parent.add_child("Level Camera");
    holder.add_component<engine::Camera>().set_depth(1);
    auto& follow = holder.add_component<targetfollow>();
    for (const BusParts& b : buses) follow.target.emplace_back(b.bus);
    follow.locationOffset = kChaseOffset;
    follow.rotationOffset = kChaseTilt;
    // The follower takes the view the player chose last before it is put in place.
    auto& views = holder.add_component<FollowCameraViews>();
    fill_camera_views(views, *buses[static_cast<std::size_t>(model)].bus, model);
    // The first view is this scene's own chase.
    const float tilt = engine::deg_to_rad(kChaseTilt.x);
    views.views[0].eye = kChaseOffset;
    views.views[0].look = kChaseOffset + Vec3{0, -std::sin(tilt), std::cos(tilt)} * 10.0f;
    views.show_view(cross_scene::camera_view);
    controller.camera_views = &views;
    if (start) {
        // Already behind the bus where the level starts, so the first view is not
        // a sweep across the level.
        holder.transform().set_position(follow.desired_position(*start));
        holder.transform().set_rotation(follow.desired_rotation(*start));
    }
    return holder;
}

const engine::Color kSignColours[] = {{0.95f, 0.3f, 0.2f, 1},
                                      {0.2f, 0.7f, 0.95f, 1},
                                      {0.95f, 0.8f, 0.2f, 1},
                                      {0.5f, 0.9f, 0.3f, 1},
                                      {0.8f, 0.4f, 0.9f, 1}};

// The children PlayerMode2 shows by level: under child 1 (the arrival banner) a
// destination sign per level, under child 4 a boarding group per level, seen
// from a camera at the door. A level not built has an empty child in each place.
void equip_bus(Object& bus, Controller& g, int level_count, const LevelsToBuild& to_build) {
    bus.add_component<PlayerMode2>().GamePlaysM2 = &g;
    Object& arrival = bus.child(1);
    Object& boarding = bus.child(4);
    boarding.set_name("Boarding");
    // In Mode 2 this child holds the boarding, not a celebration of its own.
    if (auto* own = boarding.get_component<engine::Renderer>()) own->set_enabled(false);
    boarding.transform().set_local_position({});
    for (int n = 0; n < level_count; ++n) {
        const std::string l = std::to_string(n + 1);
        if (!to_build.builds(static_cast<std::size_t>(n))) {
            // Empty, so that the children of the levels after it keep their numbers.
            arrival.add_child("Destination " + l + " (not built)").set_active(false);
            boarding.add_child("Boarding Level " + l + " (not built)").set_active(false);
            continue;
        }
        const engine::Color colour = kSignColours[static_cast<std::size_t>(n) % 5];
        Object& sign = prop(arrival, "Destination " + l, Primitive::Box, {2.2f, 0.45f, 0.12f},
                            colour, {0, 0.55f, 0.02f});
        sign.set_active(false);
        Object& group = boarding.add_child("Boarding Level " + l);
        for (int k = 0; k < 2 + n / 2; ++k) {
            prop(group, "Passenger " + std::to_string(k + 1), shape::kPerson, {0.5f, 1.7f, 0.34f},
                 colour,
                 {2.1f + 0.7f * static_cast<float>(k), 0.3f, 4.5f - 0.5f * static_cast<float>(k)});
        }
        group.set_active(false);
    }
    // After the groups: the handler shows the boarding's child of the level's
    // number, which is that level's group (with the camera first, the first level
    // showed the camera and no passengers, and every other level the group before
    // its own).
    camera_child(boarding, "Boarding Camera", {7.5f, 3.2f, 11}, {1.3f, 1.2f, 4.5f},
                 kBoardingViewDepth);
}

// --- 4. the levels ------------------------------------------------------------------------

// A trigger volume whose child 0 is its marker.
Object& marked_trigger(Object& parent, const std::string& name, const char* tag,
                       const Volume& volume, engine::Color colour) {
    Object& trig = trigger(parent, name, tag, volume);
    prop(trig, name + " Marker", shape::kMarker,
         {volume.size.x * 0.8f, volume.size.y, volume.size.z}, colour, {});
    return trig;
}

// Child 0 the marker, child 1 the pass effect with its sound (shown once passed).
void make_mode2_checkpoint(Object& parent, const std::string& name, const Volume& volume) {
    Object& trig = marked_trigger(parent, name, "chek", volume, {1, 0.85f, 0.1f, 0.6f});
    Object& effect = prop(trig, "Pass Effect", Primitive::Sphere, {3, 3, 3}, {0.3f, 1, 0.4f, 0.5f},
                          {0, 0.5f, 0});
    auto& ding = effect.add_component<engine::AudioSource>();
    ding.set_clip(engine::AudioClip::make("beep", 0.4));
    ding.set_play_on_enable(true);
    effect.set_active(false);
}

// Red bus-bay paint before the stop whose lane marks flow towards the shelter.
void make_bus_bay(Object& parent, const Pose& hold) {
    Object& bay = marker(parent, "Bus Bay", hold);
    bay.transform().set_position({hold.position.x, 0.07f, hold.position.z});
    Object& paint =
        prop(bay, "Bus Bay Paint", Primitive::Box, {3.4f, 0.02f, 20}, {0.62f, 0.16f, 0.13f, 1});
    paint.get_component<engine::Renderer>()->material()->set_main_texture("bus lane");
    paint.add_component<Animationtexture>().Animationspeed = {0, 0.6f};
}

struct BuiltLevel {
    Object* root = nullptr;
    Object* traffic = nullptr;
    Object* boarding = nullptr;  // Trigger_Point2
    Object* waiting = nullptr;   // PassergerIDel
    Object* intro_camera = nullptr;
    engine::TimelinePlayer* intro = nullptr;
};

// The introduction's camera flight: a camera under the level's own camera, moved
// by a timeline player along the level file's keys from the moment the level
// root is shown.
void make_intro_flight(Object& root, const Mode2Level& m, double seconds, BuiltLevel& out) {
    Object& cam = root.add_child("Introduction Camera");
    cam.transform().set_position(m.flight.front().position);
    cam.transform().set_rotation(m.flight.front().rotation);
    cam.add_component<engine::Camera>().set_depth(kIntroViewDepth);
    auto& player = cam.add_component<engine::TimelinePlayer>();
    player.set_duration(seconds);
    player.set_pose_track(nullptr, m.flight);
    out.intro_camera = &cam;
    out.intro = &player;
}

BuiltLevel build_mode2_level(Object& levels, const LevelLayout& level, const Mode2Level& m,
                             float road_width, int index) {
    BuiltLevel out;
    Object& root = levels.add_child(level.name);
    out.root = &root;
    make_city(root, city_plan(level, road_width, static_cast<unsigned>(index) + 41));

    Object& stop_group = make_stop_group(root);
    place(stop_group, level.stop_group);
    out.boarding = &stop_group.child(1);
    out.waiting = &stop_group.child(2);
    out.waiting->set_active(true);
    marked_trigger(root, "Bus Stop", "pas_UP", level.stop, {0.2f, 0.6f, 1, 0.5f});
    make_bus_bay(root, level.stop_hold);

    for (std::size_t k = 0; k < level.checkpoints.size(); ++k) {
        make_mode2_checkpoint(root, "Checkpoint " + std::to_string(k + 1), level.checkpoints[k]);
    }
    marked_trigger(root, "Finish", "Finish", level.finish, {0.1f, 0.9f, 0.3f, 0.5f});
    make_finish_props(root, level.finish);

    Object& traffic = root.add_child("Traffic");
    for (std::size_t k = 0; k < level.traffic.size(); ++k) {
        make_traffic_car(traffic, "Car " + std::to_string(k + 1), level.traffic[k],
                         static_cast<int>(k) + index);
    }
    out.traffic = &traffic;
    if (m.has_intro) make_intro_flight(root, m, intro_length(index), out);
    root.set_active(false);
    return out;
}

// Level 2's own UI: the line shown from 10 s into its introduction and the skip
// button (with the window's key), both hidden at its end.
std::pair<Object*, Object*> build_level2_intro_ui(Object& root, Controller& g) {
    Object& ui = canvas(root, "Introduction UI", 1);
    Object& line = notice(ui, "Introduction Line", "The passengers are waiting at the stop",
                          Place::top(640, 60, 150));
    // Left of the strip's horn and clear of the letterbox's bottom bar.
    auto& skip =
        main_action(button(ui, kMode2SkipButton, "Skip >>", Place::bottom_right(200, 64, 175, 110),
                           engine::bind(g, &Controller::L3_AnimSkip)));
    ui.add_component<HudShortcuts>().shortcuts = {
        {std::string(controls::kSkip), {kMode2SkipButton}}};
    return {&line, &skip.object()};
}

// Cut_Scne and DataM2, in index order. The introductions' entries belong to the
// first three levels' roots: a level not built leaves its entries out.
void fill_introductions(Controller& g, const std::vector<BuiltLevel>& built, Object* delivered,
                        Object* objective, Object* level_camera, Object* controls,
                        Object* letterbox) {
    const auto level = [&](std::size_t k) -> const BuiltLevel& {
        static const BuiltLevel none;
        return k < built.size() ? built[k] : none;
    };
    std::pair<Object*, Object*> level2_ui{nullptr, nullptr};
    if (level(2).root) level2_ui = build_level2_intro_ui(*level(2).root, g);
    // A level not built leaves its introduction's entries out, on purpose.
    const auto fill = [](auto& array, auto slot, auto* item) {
        if (item) {
            array.put(slot, item);
        } else {
            array.leave_out(slot);
        }
    };
    using CutSceneAt = Controller::CutSceneAt;
    fill(g.Cut_Scne, CutSceneAt::Level0Intro, level(0).intro);
    fill(g.Cut_Scne, CutSceneAt::Level1Intro, level(1).intro);
    using DataAt = Controller::DataAt;
    for (const auto& [at, o] : {std::pair{DataAt::Delivered, delivered},
                                {DataAt::Objective, objective},
                                {DataAt::LevelCamera, level_camera},
                                {DataAt::DrivingControls, controls},
                                {DataAt::Level2IntroLine, level2_ui.first},
                                {DataAt::Level2IntroSkip, level2_ui.second},
                                {DataAt::Level2IntroView, level(2).intro_camera},
                                {DataAt::Letterbox, letterbox},
                                {DataAt::Level0IntroView, level(0).intro_camera}}) {
        fill(g.DataM2, at, o);
    }
}

}  // namespace

engine::BuildTask build_mode2_scene(engine::Scene& scene, ContentPaths paths, LevelScope scope) {
    const std::filesystem::path file = paths.level_file("mode2.json");
    std::string error;
    const auto layout = load_mode_layout(file, error);
    if (!layout) throw std::runtime_error(error);
    const std::vector<Mode2Level> sections = read_sections(*layout, file.string());
    const int count = static_cast<int>(layout->levels.size());
    const int selected_no = LevelSelectionBSM2::LevelNo;
    const LevelLayout* selected = selected_level(*layout, selected_no);
    const Mode2Level* selected_m2 =
        selected ? &sections[static_cast<std::size_t>(selected_no)] : nullptr;
    const LevelsToBuild to_build{scope, selected_no};

    engine::sky_material(scene.world()).set_color({0.6f, 0.78f, 0.95f, 1});
    make_ground(scene, layout->levels);

    Object& controller = scene.create("GameController");
    Controller& g = controller.add_component<Controller>();
    g.Horn = &audio_child(controller, "Horn", "horn", /*loop=*/true);
    // The place heard around the bus, under everything else.
    audio_child(controller, "Ambience", "city ambience", true).set_play_on_enable(true);
    g.Bg_Music = &audio_child(controller, "Level Music", "game", true);
    g.Bg_Musci_For_ANim = &audio_child(controller, "Introduction Music", "menu", true);

    // The UI entries of DataM2; the table at the end names the entry of each.
    Object& ui = canvas(scene, "Level UI");
    Object& delivered =
        notice(ui, "Passengers Delivered", "All passengers delivered!", Place::top(560, 70, 210));
    // The driving controls come and go with the introductions and the objective
    // with the holds; pause, camera, lights and horn stay on a strip of their own
    // from the level's first second, also through an introduction.
    const HudParts hud = build_hud_with_strip(ui, g, engine::bind(g, &Controller::GamePaused), {});
    Object& objective = panel(*hud.controls, "Objective Bar", Place::top(600, 56, 140));
    text(objective, "Objective Text",
         "Pick up the passengers at the stop, then drive to the finish", Place::fill(), 22);
    Object& letterbox = build_letterbox(ui, selected_m2);
    const LevelPanels panels = build_panels(ui, g);
    hide_hud_under(ui, {panels.pause, panels.complete, panels.loading, panels.cover});
    hide_when_shown(*panels.complete, {&delivered});
    co_yield 0.05f;

    Object& world_props = scene.create("Level Props");
    Object& markers = scene.create("Level Markers");
    for (int i = 0; i < count; ++i) {
        const LevelLayout& level = layout->levels[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i + 1);
        if (!to_build.builds(static_cast<std::size_t>(i))) {
            leave_out_level(g.PosStartM2, g.PosPlayerPassUP, g.Pos_playerFinish);
            continue;
        }
        g.PosStartM2.emplace_back(&marker(markers, "Start " + n, level.start));
        g.PosPlayerPassUP.emplace_back(&marker(markers, "Stop Hold " + n, level.stop_hold));
        g.Pos_playerFinish.emplace_back(&marker(markers, "Finish Hold " + n,
                                                sections[static_cast<std::size_t>(i)].finish_hold));
    }
    const std::vector<BusParts> buses =
        build_buses(scene, [&](Object& bus) { equip_bus(bus, g, count, to_build); });
    for (const BusParts& parts : buses) {
        g.PlayerM2.emplace_back(parts.bus);
        g.Door_BusM2.emplace_back(parts.door);
        g.HeadLights_Me.emplace_back(parts.headlights);
    }
    const Object* start =
        selected ? g.PosStartM2.at(static_cast<std::size_t>(selected_no)).get() : nullptr;
    Object& level_camera =
        build_level_camera(world_props, buses, start,
                           std::clamp(cross_scene::selected_bus, 0, kGarageBusCount - 1), g);
    co_yield 0.2f;

    Object& levels = scene.create("Levels");
    std::vector<BuiltLevel> built(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (to_build.builds(k)) {
            BuiltLevel b =
                build_mode2_level(levels, layout->levels[k], sections[k], layout->road_width, i);
            g.LevelsM2.emplace_back(b.root);
            g.Traffic.emplace_back(b.traffic);
            g.Trigger_Point2.emplace_back(b.boarding);
            g.PassergerIDel.emplace_back(b.waiting);
            built[k] = b;
        } else {
            leave_out_level(g.LevelsM2, g.Traffic, g.Trigger_Point2, g.PassergerIDel);
        }
        // A step per level, built or not: a load in the background takes the frames
        // it always took.
        co_yield 0.2f + 0.8f * static_cast<float>(i + 1) / static_cast<float>(count);
    }
    fill_introductions(g, built, &delivered, &objective, &level_camera, hud.controls, &letterbox);
    require_complete("Mode 2", g.validate(kGarageBusCount, layout->levels.size()));
}

}  // namespace content
