#pragma once
// The pieces every bus level scene is built from, so a mode's scene builder is
// its own props and data only:
//   - the level UI: pause, result and fail panels, the loading panel, the cover;
//   - the driving HUD: pause, horn (held), lights, camera view and its images,
//     the input modes, and the keys that press them in the window; the
//     on-screen wheel, arrows and pedals of the input mode (driving_controls.h);
//   - the buses of the garage, the level roots and the pose markers.
//
// Button and object names are the ones a player sees and the bot presses.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/bus_model.h"
#include "content/driving_controls.h"
#include "content/level_data.h"
#include "content/scene_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/bind.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "game/common/bus_level_controller.h"
#include "game/common/lit_while.h"

namespace content {

// What the panels' buttons call; an empty one leaves its button out.
struct LevelButtons {
    std::function<void()> pause;
    std::function<void()> resume;
    std::function<void()> replay;
    std::function<void()> home;
    std::function<void()> next;
    // Mode 1 applies the sliders' volumes every frame while its pause panel is up.
    std::function<void()> pause_panel_shown;
    std::function<void()> pause_panel_hidden;
};

struct LevelPanels {
    engine::Object* pause = nullptr;
    engine::Object* complete = nullptr;
    engine::Object* fail = nullptr;
    engine::Object* loading = nullptr;
    engine::Object* cover = nullptr;
};

// The panels, all hidden, with the pause panel's music and sound buttons and
// sliders bound to the controller's HUD handlers (MusciSlider is filled).
LevelPanels build_level_panels(engine::Object& ui, kit::BusLevelController& c,
                               const LevelButtons& buttons);

// The result panels on their own, for levels whose controller is not a bus
// campaign one: "Complete Panel" with the reward line and its Next, Replay and
// "Home Complete" buttons; "Fail Panel" with an optional reason and its Retry and
// "Home Fail" buttons. Both hidden.
engine::Object& build_result_panel(engine::Object& ui, const LevelButtons& buttons,
                                   const std::string& reward,
                                   const Place& place = Place::centre(620, 460, 300, 60));
engine::Object& build_fail_panel(engine::Object& ui, const LevelButtons& buttons,
                                 const std::string& reason = {},
                                 const Place& place = Place::centre(600, 400, 300, 40));

// The HUD's one headlights switch, lit while the selected bus's headlights are.
inline constexpr std::string_view kLightsButton = "Lights";
// A button's face in `face`, its label readable on it: a look of a switch.
kit::LitWhile::Look button_look(engine::Color face);

// The HUD while driving: Cam_NUMBR_PNG is filled; the horn plays while held.
// Without a pause handler the HUD has no pause button (a mode that keeps its
// pause up where the rest of the HUD goes away puts its own). The on-screen
// driving controls and the input-mode buttons go with it and show while the
// player drives (the level has handed over and the bus is not held); `panels`
// are those they step aside for.
engine::Object& build_driving_hud(engine::Object& ui, kit::BusLevelController& c,
                                  std::function<void()> pause,
                                  const std::vector<engine::Object*>& panels = {});

// The same HUD in parts: "Driving Controls", an empty group the level shows and
// hides with the driving by its own rules (a mode's driving notices go in it),
// an always-on "HUD Strip" (pause, camera, lights, horn, and their keys) that is
// there from the first second, and the on-screen driving controls with the
// input-mode buttons, shown while the player has the bus (Mode 1 hides its
// driving part until the first stop has boarded, and the bus has to get there).
// All step aside while one of `panels` is in front of the road.
struct HudParts {
    engine::Object* controls = nullptr;
    engine::Object* strip = nullptr;
};
HudParts build_hud_with_strip(engine::Object& ui, kit::BusLevelController& c,
                              std::function<void()> pause,
                              const std::vector<engine::Object*>& panels);
// A full-screen group for notices of the road that the level shows and hides by
// its own rules: the group steps aside while one of `panels` is in front (the
// pause panel's rectangle ad would cover a notice at the bottom), and the notices
// in it keep the state the level gave them.
engine::Object& notices_under_panels(engine::Object& ui, const std::string& name,
                                     const std::vector<engine::Object*>& panels);
// Notices of the road (the arrival's "You have arrived!") go when `panel` comes
// up: a result panel is read whole, with nothing of the drive left around it.
void hide_when_shown(engine::Object& panel, const std::vector<engine::Object*>& notices);
// More panels for the HUD built under `hud` to step aside for (panels built
// after it, so that they are drawn over it).
void hide_hud_under(engine::Object& hud, const std::vector<engine::Object*>& panels);

// A named child holding an audio source with a synthesised clip.
engine::AudioSource& audio_child(engine::Object& parent, const std::string& name, const char* clip,
                                 bool loop);

// The garage's buses under one root; `equip` adds the mode's trigger handler.
std::vector<BusParts> build_buses(engine::Scene& scene,
                                  const std::function<void(engine::Object& bus)>& equip);

// A level camera (off until the level turns it on) that chases the selected bus.
engine::Object& build_level_camera(engine::Object& parent, engine::Object& bus);
// The camera-view button's views of a bus of garage model `model`, by number: the
// chase, a closer chase, the driver's seat, high above (game/common/camera_views.h).
std::array<vehicle::CameraView, kit::kCameraViewCount> level_camera_views(int model);
// Fills `views` for a bus of model `model`: its four views, the bus's body (not
// drawn from the driver's seat) and the cab seen from the seat instead, a hidden
// child of the views' camera.
void fill_camera_views(kit::CameraViews& views, engine::Object& bus, int model);
// The level camera of a bus level, whose views `controller`'s camera-view button
// switches; it opens on the view the player chose last.
engine::Object& build_level_camera(engine::Object& parent, engine::Object& bus, int model,
                                   kit::BusLevelController& controller);

// Scene validation: throws with every problem the controller found.
void require_complete(const std::string& scene, const std::vector<std::string>& problems);

// The level of `layout` that the list selected, or null for a number outside it.
const LevelLayout* selected_level(const ModeLayout& layout, int level_no);

// Which levels a bus level scene builds. A player's scene builds the level the
// list chose and what every level shares; the other levels' entries of the
// controller's per-level arrays are left out (kit::SceneArray::leave_out), and
// their content is read from the level file again when one of them is chosen.
// `every` builds all of them, as the scenes once did: the load bench's baseline.
enum class LevelScope { chosen, every };

struct LevelsToBuild {
    LevelScope scope = LevelScope::chosen;
    int chosen = 0;
    bool builds(std::size_t level) const {
        return scope == LevelScope::every || static_cast<int>(level) == chosen;
    }
};

// One left-out entry in each of a level's per-level arrays.
template <class... Arrays>
void leave_out_level(Arrays&... arrays) {
    (arrays.leave_out(), ...);
}

}  // namespace content
