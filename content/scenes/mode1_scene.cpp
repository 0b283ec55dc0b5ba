// The Mode 1 level scene. Map of this file:
//   1. the level UI: panels, cover, HUD, notices (the controller's Panels and
//      the UI entries of AssetsBus)
//   2. the level world props of AssetsBus: stop group, plaza animator, cameras
//   3. the buses (content/bus_model.h) wired to the controller
//   4. the chosen level's root from the layout file (every level's for the load
//      bench), a level per step

#include "content/scenes/mode1_scene.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "content/bus_model.h"
#include "content/level_builder.h"
#include "content/level_scene_kit.h"
#include "content/scene_kit.h"
#include "content/world_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/bind.h"
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_levels/game_playe_busss.h"
#include "game/bus_levels/player_bus_sim.h"
#include "game/bus_levels/timer.h"
#include "game/common/boarding_starter.h"
#include "game/common/show_for.h"

namespace content {

namespace {

using engine::Object;
using engine::Ref;

LevelPanels build_panels(Object& ui, GamePlayeBusss& g) {
    LevelButtons buttons;
    buttons.resume = engine::bind(g, &GamePlayeBusss::RESUMEBSS);
    buttons.replay = engine::bind(g, &GamePlayeBusss::ReplayBS);
    buttons.home = engine::bind(g, &GamePlayeBusss::HOMEBS);
    buttons.next = engine::bind(g, &GamePlayeBusss::Next);
    buttons.pause_panel_shown = engine::bind(g, &GamePlayeBusss::VolumeBool_True);
    buttons.pause_panel_hidden = engine::bind(g, &GamePlayeBusss::VolumeBool_False);
    const LevelPanels p = build_level_panels(ui, g, buttons);
    using PanelAt = GamePlayeBusss::PanelAt;
    g.Panels.put(PanelAt::Pause, p.pause);
    g.Panels.put(PanelAt::Complete, p.complete);
    g.Panels.put(PanelAt::Unused, p.fail);  // the modes that can fail show it; Mode 1 cannot
    g.Panels.put(PanelAt::Loading, p.loading);
    g.Before_Loading = p.cover;
    return p;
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

}  // namespace

engine::BuildTask build_mode1_scene(engine::Scene& scene, ContentPaths paths, LevelScope scope) {
    std::string error;
    const auto layout = load_mode_layout(paths.level_file("mode1.json"), error);
    if (!layout) throw std::runtime_error(error);

    engine::sky_material(scene.world()).set_color({0.55f, 0.75f, 0.95f, 1});
    make_ground(scene, layout->levels);

    Object& controller = scene.create("GameController");
    GamePlayeBusss& g = controller.add_component<GamePlayeBusss>();
    g.Horn = &audio_child(controller, "Horn", "horn", /*loop=*/true);
    // The place heard around the bus, under everything else.
    audio_child(controller, "Ambience", "city ambience", true).set_play_on_enable(true);
    g.Bg_Music_New = &audio_child(controller, "Level Music", "game", true);
    g.Bg_Music_main = &audio_child(controller, "Pause Music", "menu", true);

    Object& ui = canvas(scene, "Level UI");
    // The panels on a canvas of their own above the HUD: the objective bar and the
    // notices must not show through a pause or complete panel.
    const LevelPanels level_panels = build_panels(canvas(scene, "Level Panels", 1), g);
    co_yield 0.05f;

    // The props of AssetsBus; the table after them names the entry of each.
    Object& world_props = scene.create("Level Props");
    Object& stop_group = make_stop_group(world_props);
    Object& at_stop =
        notice(ui, "Passengers Boarding", "Passengers are boarding...", Place::top(520, 60, 210));
    // The level shows this at the stop and never hides it: it goes with the boarding.
    at_stop.add_component<kit::ShowFor>().seconds = 11.0;
    Object& unused = world_props.add_child("Unused Prop");
    unused.set_active(false);
    Object& plaza_ahead =
        notice(ui, "Toll Plaza Ahead", "Toll plaza ahead - slow down", Place::top(520, 60, 210));
    Object& plaza_notice =
        notice(ui, "Paying Toll", "Paying the toll...", Place::top(520, 60, 280));
    // The barrier lifts while the toll is paid: its motor and clunk come with the notice.
    audio_child(plaza_notice, "Toll Barrier", "barrier", false).set_play_on_enable(true);
    Object& plaza_anim = world_props.add_child("Toll Barrier Animator");
    plaza_anim.add_component<engine::Animator>().set_enabled(false);
    // The driving controls come and go with the driving (from the first stop's boarding
    // on); pause, camera, lights and horn stay on a strip of their own from the
    // level's first second, and the on-screen driving controls show whenever the
    // player has the bus, the way to the first stop included.
    Object& controls =
        *build_hud_with_strip(
             ui, g, engine::bind(g, &GamePlayeBusss::GamePuased_BUSS),
             {level_panels.pause, level_panels.complete, level_panels.loading, level_panels.cover})
             .controls;
    Object& arrival = notice(ui, "Arrived", "You have arrived!", Place::top(520, 70, 210));
    hide_when_shown(*level_panels.complete, {&arrival});
    const int selected = std::clamp(Garage::_index, 0, kGarageBusCount - 1);
    const std::vector<BusParts> buses = build_buses(scene, [&g](Object& bus) {
        // The starter first: the stop's handler hides the stop's volume, and a
        // contact ends for the components after it.
        bus.add_component<kit::BoardingStarter>().level = &g;
        bus.add_component<PlayerBusSim>().GamePlays = &g;
    });
    Object& level_camera = build_level_camera(
        world_props, *buses[static_cast<std::size_t>(selected)].bus, selected, g);
    Object& objective = build_objective_bar(ui);
    Object& intro = make_intro_camera(world_props);
    Object& hints = notices_under_panels(
        ui, "Level Hints",
        {level_panels.pause, level_panels.complete, level_panels.loading, level_panels.cover});
    Object& map_bar =
        notice(hints, "Level Hint", "Follow the road to the bus stop", Place::bottom(540, 50, 20));
    map_bar.set_active(true);
    using AssetAt = GamePlayeBusss::AssetAt;
    for (const auto& [at, o] : {std::pair{AssetAt::StopGroup, &stop_group},
                                {AssetAt::AtTheStop, &at_stop},
                                {AssetAt::Unused, &unused},
                                {AssetAt::PlazaAhead, &plaza_ahead},
                                {AssetAt::PlazaNotice, &plaza_notice},
                                {AssetAt::PlazaAnimator, &plaza_anim},
                                {AssetAt::DrivingControls, &controls},
                                {AssetAt::Arrival, &arrival},
                                {AssetAt::LevelCamera, &level_camera},
                                {AssetAt::AfterTheIntro, &objective},
                                {AssetAt::LevelZeroIntro, &intro},
                                {AssetAt::HiddenDuringTheIntro, &map_bar}}) {
        g.AssetsBus.put(at, o);
    }
    g.Passn_UP_Dummy.put(GamePlayeBusss::WaitingAt::AtTheStop, &stop_group.child(2));
    co_yield 0.1f;

    for (const BusParts& parts : buses) {
        g.Playerbus.emplace_back(parts.bus);
        g.Door_Bus.emplace_back(parts.door);
        g.PassengerUp.emplace_back(parts.boarding);
        g.Char_Sit.emplace_back(parts.seated);
        g.HeadLights_Me.emplace_back(parts.headlights);
    }
    co_yield 0.2f;

    Object& markers = scene.create("Level Markers");
    Object& levels = scene.create("Levels");
    const std::size_t count = layout->levels.size();
    const LevelsToBuild to_build{scope, LevelSelectionBusSimu::LevelNo};
    for (std::size_t i = 0; i < count; ++i) {
        if (to_build.builds(i)) {
            const LevelLayout& level = layout->levels[i];
            const std::string n = std::to_string(i + 1);
            LevelObjects made = build_level(levels, level, layout->road_width, static_cast<int>(i));
            g.LevelsBus.emplace_back(made.root);
            g.traffic.emplace_back(made.traffic);
            g.Pos_Start.emplace_back(&marker(markers, "Start " + n, level.start));
            g.Pos_point_PassngrUp.emplace_back(
                &marker(markers, "Stop Group " + n, level.stop_group));
            g.Pos_Bus_Pasngr_UP.emplace_back(&marker(markers, "Stop Hold " + n, level.stop_hold));
        } else {
            leave_out_level(g.LevelsBus, g.traffic, g.Pos_Start, g.Pos_point_PassngrUp,
                            g.Pos_Bus_Pasngr_UP);
        }
        // A step per level, built or not: a load in the background takes the frames
        // it always took, and the loading panel's bar moves as it did.
        co_yield 0.2f + 0.8f * static_cast<float>(i + 1) / static_cast<float>(count);
    }
    // The stop group waits at the selected level's stop from the start (the level
    // moves it there only after the start view or the introduction).
    if (const auto* level = selected_level(*layout, LevelSelectionBusSimu::LevelNo))
        place(stop_group, level->stop_group);

    require_complete("Mode 1", g.validate(kGarageBusCount, count));
}

}  // namespace content
