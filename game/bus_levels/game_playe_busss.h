#pragma once
// The Mode 1 level controller: shows the selected level and bus, runs the
// introduction or the start view, boards passengers, pays on completion (the
// complete panel freezes the level) and leaves through the ad transition (cover,
// 1.5 s, interstitial, 0.5 s, loading panel, the button's own last step). The
// shared pieces (selection, transitions, completion, HUD) are the kit's.
//
// Panels and AssetsBus are indexed by the enums beside them (validate() asks
// the scene for every entry they name); the other arrays by bus or level:
//   per bus (Garage::_index): Playerbus, Door_Bus, PassengerUp, Char_Sit, HeadLights_Me
//   per level (LevelSelectionBusSimu::LevelNo): LevelsBus, Pos_Start,
//               Pos_point_PassngrUp, Pos_Bus_Pasngr_UP, traffic

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/common/bus_level_controller.h"

class GamePlayeBusss : public kit::BusLevelController {
public:
    enum class PanelAt : int { Pause, Complete, Unused, Loading, Count };
    kit::ObjectArray Panels{"Panels"};
    kit::ObjectArray Playerbus{"Playerbus"};
    kit::ObjectArray LevelsBus{"LevelsBus"};
    kit::ObjectArray Pos_Start{"Pos_Start"};
    kit::ObjectArray Pos_point_PassngrUp{"Pos_point_PassngrUp"};
    kit::ObjectArray Pos_Bus_Pasngr_UP{"Pos_Bus_Pasngr_UP"};
    enum class AssetAt : int {
        StopGroup,  // child 1: the boarding passengers
        AtTheStop,
        Unused,
        PlazaAhead,
        PlazaNotice,
        PlazaAnimator,
        DrivingControls,
        Arrival,
        LevelCamera,
        AfterTheIntro,
        LevelZeroIntro,
        HiddenDuringTheIntro,
        Count
    };
    kit::ObjectArray AssetsBus{"AssetsBus"};
    kit::ObjectArray Door_Bus{"Door_Bus"};
    kit::ObjectArray PassengerUp{"PassengerUp"};
    enum class WaitingAt : int { AtTheStop, Count };
    kit::ObjectArray Passn_UP_Dummy{"Passn_UP_Dummy"};
    kit::ObjectArray traffic{"traffic"};
    kit::ObjectArray Char_Sit{"Char_Sit"};
    kit::ObjectArray Pssnger_Donw{"Pssnger_Donw"};
    kit::ObjectArray Passmgr_d_dummy{"Passmgr_d_dummy"};
    engine::Ref<engine::AudioSource> Bg_Music_New;
    engine::Ref<engine::AudioSource> Bg_Music_main;
    bool volum_SM = false;
    kit::ObjectRef Before_Loading;

    GamePlayeBusss();

    void on_start() override;
    void on_update() override;

    void delay1();
    void DelaY_Level1_Anim();
    void passerngersUP();
    void GameCompleteBS() { complete_level(); }
    void Next();
    void ReplayBS();
    void HOMEBS();
    void GamePuased_BUSS();
    void RESUMEBSS();
    void Delay_Home();
    void LoadPause();
    void DelayResume();
    void VolumeBool_True() { volum_SM = true; }
    void VolumeBool_False() { volum_SM = false; }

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

    void passengers_board() override { passerngersUP(); }
    bool driving() const override;
    engine::Object* result_panel() const override { return Panels.at(PanelAt::Complete).get(); }

protected:
    const kit::ObjectArray& buses() const override { return Playerbus; }
    const kit::ObjectArray& levels() const override { return LevelsBus; }
    engine::Object& cover() const override { return *Before_Loading; }
    engine::Object& loading_panel() const override { return Panels[PanelAt::Loading]; }
    engine::AudioSource& level_music() const override { return *Bg_Music_New; }
    void show_result() override { kit::show(Panels[PanelAt::Complete]); }

private:
    static constexpr double kAfterInterstitial = 0.5;
    static constexpr double kLastStepDelay = 5.0;

    void start_level_view();
    void show_level_and_stop();
    // The first press actions of every transition button but pause: false while
    // a transition runs, else game-time scale 1 and the cover up.
    bool press_unfreezing();
};
