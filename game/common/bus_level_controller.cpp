/*
 * Carries out what the bus levels have in common: finding the selected bus, leaving through an ad
 * break, holding the bus for a pause, paying out a finished level and working the HUD's lights,
 * sound and camera buttons. The rules given at construction decide how the pause, the payout and
 * the sound buttons behave. The bus index and the camera view live in cross_scene and the volumes
 * in the saved keys, outside this object.
 */
#include "game/common/bus_level_controller.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/common/ad_break.h"
#include "game/common/game_events.h"
#include "game/common/services.h"
#include "game/services/cross_scene.h"
#include "vehicle/vehicle_controller.h"

namespace kit {

// The base is built before completion_ is set, so its fields are filled from the parameter, not
// from the member.
BusLevelController::BusLevelController(const CompletionRules& completion, PauseHold pause,
                                       const SoundRules& sound)
    : LevelController({.story = completion.mode,
                       .level_no = completion.level_no,
                       .home_scene = completion.home_scene,
                       .stores_control = false}),
      completion_(completion),
      pause_(pause),
      sound_(sound) {}

// --- 1. the selection ----------------------------------------------------------

engine::Object& BusLevelController::bus() const {
    return buses()[bus_index()];
}

int BusLevelController::bus_index() const {
    return cross_scene::selected_bus;
}

// --- 2. leaving ------------------------------------------------------------------

engine::Sequence BusLevelController::through_loading(double after_interstitial,
                                                     std::function<void()> last_step,
                                                     bool rectangle_first) {
    // The step runs with the loading panel already up and before either banner is asked for;
    // rectangle_first only swaps the order of the banners. It is called unchecked, so an empty
    // function would throw here. With after_interstitial at 1.0 this runs 2.5 s after the break
    // starts.
    return ad_break(after_interstitial, [this, step = std::move(last_step), rectangle_first] {
        hide(cover());
        show(loading_panel());
        step();
        if (rectangle_first) ads().showAdMobRectangleBannerBottomLeft();
        ads().showAdmobAdpativeBannerTop();
        if (!rectangle_first) ads().showAdMobRectangleBannerBottomLeft();
    });
}

void BusLevelController::hide_level_banners() {
    ads().hideAdmobTopBanner();
    ads().hideAdmobBottomLeftBanner();
}

// --- 3. the pause hold -----------------------------------------------------------

void BusLevelController::hold_for_pause() {
    switch (pause_) {
        case PauseHold::FreezeTime:
            time().set_time_scale(0.0f);
            break;
        case PauseHold::Drag:
            set_bus_drag(kHoldDrag);
            break;
        case PauseHold::Kinematic:
            set_bus_kinematic(true);
            break;
    }
}

// Must mirror hold_for_pause() case by case. It sets fixed driving values and does not restore
// what was in force before the hold, so a time scale other than 1 is lost.
void BusLevelController::release_after_pause() {
    switch (pause_) {
        case PauseHold::FreezeTime:
            time().set_time_scale(1.0f);
            break;
        case PauseHold::Drag:
            set_bus_drag(kDriveDrag);
            break;
        case PauseHold::Kinematic:
            set_bus_kinematic(false);
            break;
    }
}

// --- 4. completion ---------------------------------------------------------------

void BusLevelController::complete_level() {
    engine::PrefsStore& store = prefs();
    SavedKeys::TotalCash.add(store, 500);
    SavedKeys::TotalCash_Diomnd.add(store, 100);
    SavedKeys::TotalCash_Purple.add(store, 100);
    completion_.unlock_key(level()).set(store, SavedValues::Unlocked);
    show_result();
    if (completion_.freezes_time && freeze_when_idle()) time().set_time_scale(0.0f);
    // Steps of 10 end at 100: a stored 90 becomes 100, and 100 stays.
    if (completion_.percent->get(store) < 100) completion_.percent->add(store, 10);
    const float fill = completion_.fill->get(store);
    // The fill has its own limit: a stored 1.0 still gains a step to about 1.1, and from 1.1 on it
    // is left alone.
    if (fill < 1.1f) {
        completion_.fill->set(store, fill + 0.1f);
        if (completion_.logs_fill) engine::log_line(std::to_string(fill + 0.1f));
    }
    ads().showAdMobRectangleBannerBottomLeft();
    game_event("level complete: " + story_level());
}

// --- 5. the HUD --------------------------------------------------------------------

void BusLevelController::set_engine_sound_volume(float volume) {
    component_of<vehicle::VehicleController>(bus()).set_engine_sound_volume(volume);
}

void BusLevelController::apply_stored_volumes() {
    sound_manager().set_music_volume(SavedKeys::MY_music.get(prefs()));
    set_engine_sound_volume(SavedKeys::MY_Sound.get(prefs()));
}

void BusLevelController::HeadLight_ON() {
    show(HeadLights_Me[bus_index()]);
}
void BusLevelController::HeadLight_OFF() {
    hide(HeadLights_Me[bus_index()]);
}
// An index outside the array or an empty entry counts as off, so asking never reads past the
// array.
bool BusLevelController::headlights_on() const {
    const int b = bus_index();
    if (b < 0 || b >= HeadLights_Me.count()) return false;
    const engine::Object* lights = HeadLights_Me.at(static_cast<std::size_t>(b)).get();
    return lights && lights->active_self();
}
void BusLevelController::toggle_headlights() {
    if (headlights_on()) {
        HeadLight_OFF();
    } else {
        HeadLight_ON();
    }
}

void BusLevelController::MusicPlay() {
    if (sound_.music_buttons_set_listener) {
        world().audio().listener_volume = 1.0f;
    } else {
        level_music().play();
    }
}
void BusLevelController::MusicOFF() {
    // Under this rule the music buttons turn the listener's volume and leave the music source
    // itself alone.
    if (sound_.music_buttons_set_listener) {
        world().audio().listener_volume = 0.0f;
    } else {
        level_music().stop();
    }
}

void BusLevelController::Sound_ON() {
    if (sound_.stores_sound) {
        SavedKeys::All_Sounds.set(prefs(), SavedValues::AllSoundsOn);
        SavedKeys::MY_Sound.set(prefs(), 1.0f);
    }
    Horn->set_enabled(true);
    if (sound_.engine_volume_on != SoundRules::kLeaveEngine) {
        set_engine_sound_volume(sound_.engine_volume_on);
    }
}

void BusLevelController::Sound_OFF() {
    // Without stores_sound the mute is not saved, so a later apply_stored_volumes() brings the
    // engine back to the stored level.
    if (sound_.stores_sound) {
        SavedKeys::All_Sounds.set(prefs(), SavedValues::AllSoundsOff);
        SavedKeys::MY_Sound.set(prefs(), 0.0f);
    }
    Horn->set_enabled(false);
    if (sound_.engine_off_on_mute) set_engine_sound_volume(0.0f);
}

void BusLevelController::MusicControl() {
    // Slider 0 is the music, slider 1 the engine. The value is saved first and the volume then set
    // from the saved key, as apply_stored_volumes() does.
    SavedKeys::MY_music.set(prefs(), MusciSlider.at(0)->value());
    sound_manager().set_music_volume(SavedKeys::MY_music.get(prefs()));
}

void BusLevelController::Sound_Game() {
    SavedKeys::MY_Sound.set(prefs(), MusciSlider.at(1)->value());
    set_engine_sound_volume(SavedKeys::MY_Sound.get(prefs()));
}

void BusLevelController::Cam_PNG() {
    // Views run 0, 1, 2, 3 and back to 0: from 3, p becomes 4 and wraps. The icon changes even
    // where camera_views is unset.
    p += 1;
    if (p == 4) p = 0;
    for (int i = 0; i < 4; ++i) hide(Cam_NUMBR_PNG[i]);
    show(Cam_NUMBR_PNG[p]);
    cross_scene::camera_view = p;
    if (camera_views) camera_views->show_view(p);
}

void BusLevelController::show_kept_camera_view() {
    // Clamped because the kept value comes from outside this object: a negative one becomes view
    // 0, one too large the last view.
    p = std::clamp(cross_scene::camera_view, 0, kCameraViewCount - 1);
    for (int i = 0; i < 4; ++i) hide(Cam_NUMBR_PNG[i]);
    show(Cam_NUMBR_PNG[p]);
    if (camera_views) camera_views->show_view(p, /*cut=*/true);
}

}  // namespace kit
