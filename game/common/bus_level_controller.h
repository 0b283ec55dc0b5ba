#pragma once
// The shared level controller of the bus campaign's modes, over the level
// controller both campaigns share (level_controller.h: result and transition
// guards, leaving, horn, input modes). Map:
//   1. the selection: the bus this scene shows, from the statics
//   2. leaving: the ad transition through the loading panel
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
#include "game/common/level_controller.h"
#include "game/common/level_rules.h"

namespace kit {

class BusLevelController : public LevelController {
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
    int bus_index() const override;

    // --- 5. the HUD ---------------------------------------------------------
    void HeadLight_ON();
    void HeadLight_OFF();
    // Whether the selected bus's headlights are shown: the one state the lamps,
    // the lights button's face and the lights key all read.
    bool headlights_on() const;
    // The HUD's one lights button: HeadLight_ON or HeadLight_OFF by the lamps as
    // they are.
    void toggle_headlights();
    void MusicPlay();
    void MusicOFF();
    void Sound_ON();
    void Sound_OFF();
    void MusicControl();
    void Sound_Game();
    void Cam_PNG();

    void level_completed() override { complete_level(); }

protected:
    BusLevelController(const CompletionRules& completion, PauseHold pause, const SoundRules& sound);

    // The mode's arrays and objects that the shared pieces work on.
    virtual const ObjectArray& buses() const = 0;
    virtual const ObjectArray& levels() const = 0;
    int level_count() const final { return levels().count(); }
    virtual engine::Object& loading_panel() const = 0;
    virtual engine::AudioSource& level_music() const = 0;
    engine::AudioSource& horn() const override { return *Horn; }

    // --- 2. leaving -----------------------------------------------------------
    // The ad break, then: cover off, the loading panel on, `last_step`, banners
    // (top, then the rectangle, unless `rectangle_first`).
    engine::Sequence through_loading(double after_interstitial, std::function<void()> last_step,
                                     bool rectangle_first = false);
    static void hide_level_banners();

    // --- 3. the pause hold ------------------------------------------------------
    void hold_for_pause();
    void release_after_pause();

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
};

}  // namespace kit
