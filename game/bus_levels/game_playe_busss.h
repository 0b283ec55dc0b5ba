#pragma once
// The Mode 1 level controller: shows the selected level and bus, runs the
// introduction or the start view, boards passengers, pays on completion and
// leaves through the ad transition (cover, 1.5 s, interstitial, 0.5 s, loading
// panel, the button's own last step).
//
// Scene arrays are indexed as the level expects (see validate()):
//   Panels      [0] pause  [1] complete  [2] unused  [3] loading
//   AssetsBus   [0] stop group (child 1: boarding)  [1] at the stop  [3] plaza-ahead
//               notice  [4] plaza notice  [5] plaza animator  [6] driving controls
//               [7] arrival  [8] level camera  [9] after the intro  [10] level-0
//               intro  [11] hidden during the intro
//   per bus (Garage::_index): Playerbus, Door_Bus, PassengerUp, Char_Sit, HeadLights_Me
//   per level (LevelSelectionBusSimu::LevelNo): LevelsBus, Pos_Start,
//               Pos_point_PassngrUp, Pos_Bus_Pasngr_UP, traffic

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/ui/slider.h"
#include "game/bus_levels/scene_refs.h"
#include "game/bus_levels/transition_guard.h"

class GamePlayeBusss : public engine::Behaviour {
public:
    ObjectRefs Panels;
    ObjectRefs Playerbus;
    ObjectRefs LevelsBus;
    ObjectRefs Pos_Start;
    ObjectRefs Pos_point_PassngrUp;
    ObjectRefs Pos_Bus_Pasngr_UP;
    ObjectRefs AssetsBus;
    ObjectRefs Door_Bus;
    ObjectRefs PassengerUp;
    ObjectRefs Passn_UP_Dummy;
    ObjectRefs traffic;
    ObjectRefs Char_Sit;
    ObjectRefs Cam_NUMBR_PNG;
    ObjectRefs Pssnger_Donw;
    ObjectRefs Passmgr_d_dummy;
    ObjectRefs HeadLights_Me;
    engine::Ref<engine::AudioSource> Horn;
    engine::Ref<engine::AudioSource> Bg_Music_New;
    engine::Ref<engine::AudioSource> Bg_Music_main;
    int p = 0;
    std::vector<engine::Ref<engine::Slider>> MusciSlider;
    bool volum_SM = false;
    ObjectRef Before_Loading;

    void on_start() override;
    void on_update() override;

    void delay1();
    void DelaY_Level1_Anim();
    void passerngersUP();
    void GameCompleteBS();
    void Next();
    void ReplayBS();
    void HOMEBS();
    void GamePuased_BUSS();
    void RESUMEBSS();
    void Delay_Home();
    void LoadPause();
    void DelayResume();
    void HeadLight_ON();
    void HeadLight_OFF();
    void HornPlay();
    void HornPlayStop();
    void MusicPlay();
    void MusicOFF();
    void Sound_ON();
    void Sound_OFF();
    void MusicControl();
    void Sound_Game();
    void VolumeBool_True() { volum_SM = true; }
    void VolumeBool_False() { volum_SM = false; }
    void Cam_PNG();
    void Steering();
    void Touch();

    engine::Sequence DelaystartCam();
    engine::Sequence DelayPassengerss();
    engine::Sequence Delay_Next11();
    engine::Sequence Delay_Next22();
    engine::Sequence DelayNext();
    engine::Sequence Delay_Replay1();
    engine::Sequence Delay_Home1();
    engine::Sequence Delay_resume1();
    engine::Sequence Delay_Pause1();

    const engine::InvokeTable& invocables() const override;

    // Problems with the scene's arrays for `bus_count` buses and `level_count` levels.
    std::vector<std::string> validate(std::size_t bus_count, std::size_t level_count) const;

    engine::Object& bus() const;
    bool transition_running() const { return guard_.busy(); }

private:
    // The shared shape of every button's transition: 1.5 s, interstitial, 0.5 s,
    // cover off, loading panel on, `last_step`, banners back.
    engine::Sequence ad_transition(void (GamePlayeBusss::*last_step)());
    bool begin_transition();
    void hide_level_banners();
    void apply_stored_volumes();
    void start_level_view();
    void set_engine_sound_volume(float volume);

    void next_level_step();
    void last_level_step();
    void replay_step();
    void home_step();
    void pause_step();
    void resume_step();

    TransitionGuard guard_;
};
