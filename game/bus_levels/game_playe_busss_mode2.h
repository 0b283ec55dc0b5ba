#pragma once
// The Mode 2 level controller: shows the selected level and bus at once (no
// loading panel), plays the introduction of the first three levels, pays on
// completion without freezing the level, and leaves through the ad transition
// (cover, 1.5 s, interstitial, 0.5 s or 1.5 s, loading panel, the button's own
// last step). The stop and the finish are the bus's (PlayerMode2); the shared
// pieces (selection, transitions, completion, HUD) are the kit's.
//
// PanelsM2, DataM2 and Cut_Scne are indexed by the enums beside them
// (validate() asks the scene for every entry they name); the other arrays by bus
// or level:
//   per bus (Garage::_index): PlayerM2, Door_BusM2, HeadLights_Me
//   per level (LevelSelectionBSM2::LevelNo): LevelsM2, PosStartM2, PosPlayerPassUP,
//             Pos_playerFinish, PassergerIDel, Trigger_Point2, Traffic

#include <string>
#include <vector>

#include "engine/animation/timeline_player.h"
#include "engine/audio/audio_source.h"
#include "game/common/bus_level_controller.h"

class GamePlayeBusssMOde2 : public kit::BusLevelController {
public:
    // How long each introduction runs, in game seconds.
    static constexpr double kLevel0Intro = 9.0;
    static constexpr double kLevel1Intro = 13.0;
    static constexpr double kLevel2IntroFirst = 10.0;   // until its line shows
    static constexpr double kLevel2IntroSecond = 30.0;  // from then to the end
    static constexpr double kLevel2Intro = kLevel2IntroFirst + kLevel2IntroSecond;
    static constexpr int kIntroLevels = 3;
    static constexpr float kSkipScale = 8.0f;

    enum class PanelAt : int {
        Complete,
        Pause,
        StopCover,  // while the stop's interstitial runs
        Loading,
        Count
    };
    kit::ObjectArray PanelsM2{"PanelsM2"};
    kit::ObjectArray PlayerM2{"PlayerM2"};
    kit::ObjectArray LevelsM2{"LevelsM2"};
    kit::ObjectArray PosStartM2{"PosStartM2"};
    kit::ObjectArray PosPlayerPassUP{"PosPlayerPassUP"};
    kit::ObjectArray Pos_playerFinish{"Pos_playerFinish"};
    enum class DataAt : int {
        Delivered,        // shown 12 s into the arrival
        Objective,        // hidden while the bus is held
        LevelCamera,      // holds the level's camera
        DrivingControls,  // hidden during an introduction
        Level2IntroLine,  // shown from 10 s into the level-2 introduction
        Level2IntroSkip,  // hidden at its end
        Level2IntroView,  // hidden at its end
        Letterbox,        // hidden at the end of every introduction
        Level0IntroView,  // hidden at the end of the level-0 introduction
        Count
    };
    kit::ObjectArray DataM2{"DataM2"};
    kit::ObjectArray PassergerIDel{"PassergerIDel"};
    kit::ObjectArray Door_BusM2{"Door_BusM2"};
    kit::ObjectArray Trigger_Point2{"Trigger_Point2"};
    kit::ObjectArray Indicators_Me{"Indicators_Me"};  // Mode 2 has no indicators to show
    kit::ObjectArray Traffic{"Traffic"};
    engine::Ref<engine::AudioSource> Bg_Music;
    engine::Ref<engine::AudioSource> Bg_Musci_For_ANim;
    enum class CutSceneAt : int { Level0Intro, Level1Intro, Count };
    kit::SceneArray<engine::TimelinePlayer> Cut_Scne{"Cut_Scne"};
    kit::ObjectRef Before_Loading;

    GamePlayeBusssMOde2();

    void on_start() override;

    void DelayL1();
    void DelayL2();
    engine::Sequence Delay_L3();
    void L3_AnimSkip();
    void GameComplete_Mode2() { complete_level(); }

    void Next();
    void ReplayBSM2();
    void HOMEBS_M2();
    void GamePaused();
    void Game_ResumeM2();
    void DelaYmain();
    void DelayPause();
    void DelayResume();

    engine::Sequence DelayNext1();
    engine::Sequence Delay_Home();
    engine::Sequence Delay_Replay1();
    engine::Sequence Delay_Home1();
    engine::Sequence Delay_pauseM2();
    engine::Sequence Delay_Resume1();
    engine::Sequence Delayreplanext();

    const engine::InvokeTable& invocables() const override;

    // Problems with the scene's arrays for `bus_count` buses and `level_count`
    // levels, the buses' children included.
    std::vector<std::string> validate(std::size_t bus_count, std::size_t level_count) const;

    bool driving() const override;
    engine::Object* result_panel() const override { return PanelsM2.at(PanelAt::Complete).get(); }

protected:
    const kit::ObjectArray& buses() const override { return PlayerM2; }
    const kit::ObjectArray& levels() const override { return LevelsM2; }
    engine::Object& cover() const override { return *Before_Loading; }
    engine::Object& loading_panel() const override { return PanelsM2[PanelAt::Loading]; }
    engine::AudioSource& level_music() const override { return *Bg_Music; }
    void show_result() override { kit::show(PanelsM2[PanelAt::Complete]); }

private:
    static constexpr double kAfterInterstitial = 0.5;
    static constexpr double kAfterNextInterstitial = 1.5;
    static constexpr double kLastStepDelay = 5.0;

    void start_introduction();
    void set_level_camera(bool on);
    // The press actions every leaving button shares: false while a transition
    // runs, else game-time scale 1 and the cover up.
    bool press_leaving();

    bool started_ = false;  // the scene shows its HUD before the level start hides it
};
