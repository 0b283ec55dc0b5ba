#pragma once
// The shared level controller of the bus campaign's modes. Map:
//   1. the selection: the bus and level this scene shows, from the statics
//   2. leaving: the guarded ad transition through the cover and the loading
//      panel, reload, next level, home
//   3. holding the bus for a pause, by the mode's PauseHold
//   4. completion by the mode's CompletionRules, with a hook for its panel
//   5. the HUD handlers every mode binds: lights, horn, camera-view images,
//      input modes, music and sound (SoundRules), the volume sliders
//
// A mode's controller (GamePlayeBusss, GamePlayeBusssMOde2, GamePlay_M3) derives
// from this, names its own scene fields, hands the shared pieces its arrays
// through the accessors below, and writes only its own flow: its level start,
// introductions and the steps of its buttons.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "game/common/camera_views.h"
#include "game/common/level_events.h"
#include "game/common/level_rules.h"
#include "game/common/scene_array.h"
#include "game/common/transition_guard.h"

namespace kit {

class BusLevelController : public LevelEvents {
public:
    // Scene data every mode's HUD uses, under the game's names.
    ObjectArray HeadLights_Me{"HeadLights_Me"};
    ObjectArray Cam_NUMBR_PNG{"Cam_NUMBR_PNG"};
    engine::Ref<engine::AudioSource> Horn;
    std::vector<engine::Ref<engine::Slider>> MusciSlider;
    int p = 0;
    // The level camera's views that p selects; the scene sets it.
    engine::Ref<CameraViews> camera_views;

    // --- 1. the selection ---------------------------------------------------
    engine::Object& bus() const override;
    int level() const override { return *completion_.level_no; }
    int bus_index() const override;
    bool on_last_level() const { return level() >= levels().count() - 1; }

    bool transition_running() const override { return guard_.busy(); }

    // --- 5. the HUD ---------------------------------------------------------
    void HeadLight_ON();
    void HeadLight_OFF();
    // Whether the selected bus's headlights are shown (the lights key asks).
    bool headlights_on() const;
    void HornPlay();
    void HornPlayStop();
    void MusicPlay();
    void MusicOFF();
    void Sound_ON();
    void Sound_OFF();
    void MusicControl();
    void Sound_Game();
    void Cam_PNG();
    void Steering();
    void Touch();

    void level_completed() override { complete_level(); }

protected:
    BusLevelController(const CompletionRules& completion, PauseHold pause, const SoundRules& sound)
        : completion_(completion), pause_(pause), sound_(sound) {}

    // The mode's arrays and objects that the shared pieces work on.
    virtual const ObjectArray& buses() const = 0;
    virtual const ObjectArray& levels() const = 0;
    virtual engine::Object& cover() const = 0;
    virtual engine::Object& loading_panel() const = 0;
    virtual engine::AudioSource& level_music() const = 0;

    // --- 2. leaving -----------------------------------------------------------
    // A transition button's first step: false while another transition runs
    // (a double tap) or game time stands still (its waits would never end), else
    // the cover goes up and the transition has begun.
    bool begin_transition();
    // The transition's end where the screen stays (pause, resume).
    void end_transition();
    // The ad break, then: cover off, the loading panel on, `last_step`, banners
    // (top, then the rectangle, unless `rectangle_first`).
    engine::Sequence through_loading(double after_interstitial, std::function<void()> last_step,
                                     bool rectangle_first = false);
    void reload_level();
    void load_home();
    void next_level_number() { *completion_.level_no += 1; }
    static void hide_level_banners();

    // --- 3. the pause hold ------------------------------------------------------
    void hold_for_pause();
    void release_after_pause();
    void set_bus_drag(float drag);

    // --- 4. completion ----------------------------------------------------------
    // Pays 500 / 100 / 100, writes the unlock, calls show_result(), freezes the
    // level where the rules say, advances the percentage and the fill, and puts
    // up the rectangle banner.
    void complete_level();
    virtual void show_result() = 0;

    // The camera view the player chose last (p, its image and the camera), for
    // the level's start.
    void show_kept_camera_view();

    void apply_stored_volumes();
    void set_engine_sound_volume(float volume);

private:
    CompletionRules completion_;
    PauseHold pause_;
    SoundRules sound_;
    TransitionGuard guard_;
};

}  // namespace kit
