#pragma once
// The pieces every level list screen is built from, so the bus menu's lists and
// the second campaign's look and work alike:
//   - the grid of level buttons, wired to a list component (kit::LevelList);
//   - a loading panel carrying a progress-bar loading component.
//
// Names: "<prefix> Levels" (the grid, the list's LevelPanel), "<prefix> Level N"
// (N counts from 1) and "<prefix> Level N Lock" (the lock image of a locked one).

#include <string>

#include "content/scene_kit.h"
#include "engine/object.h"
#include "game/common/level_list.h"

namespace content {

// `count` level buttons in rows of five on a see-through grid under `parent`; the
// first is always usable, the others start locked under a lock image until the
// list's unlock keys open them. Fills the list's LevelPanel, UnLockbtn and
// Lockbtn, and binds each button to LevelSelect with its level number
// (engine::bind: a button whose list is gone does nothing). Returns the grid.
engine::Object& build_level_grid(engine::Object& parent, kit::LevelList& list,
                                 const std::string& prefix, int count,
                                 const Place& place = Place::centre(1000, 330, 0, 30));

// A full-screen loading panel, hidden, named `name`, with a bar and a percentage
// for its loading component `Loader` (a SceneLoadingScreen), which opens `scene`
// `delay` seconds after the panel is shown; its words and bar sit `dx` right of
// the centre (clear of the rectangle banner at the bottom left, where a screen
// shows one with it). Returns the component.
template <class Loader>
Loader& loading_panel(engine::Object& ui, const std::string& name, const std::string& scene,
                      float delay, float dx = 0) {
    engine::Object& p = panel(ui, name, Place::fill(), palette::cover);
    text(p, name + " Text", "Loading...", Place::centre(600, 80, dx, -60), 48);
    auto& loader = p.add_component<Loader>();
    loader.SceneName = scene;
    loader.delay = delay;
    const float bar_width = dx == 0 ? 700.0f : 600.0f;
    loader.loadingImg = &fill_bar(p, name + " Bar", Place::centre(bar_width, 36, dx, 30));
    loader.precentage_lbl = &text(p, name + " Percent", "0 %", Place::centre(200, 50, dx, 90), 30);
    p.set_active(false);
    return loader;
}

}  // namespace content
