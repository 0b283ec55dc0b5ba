#pragma once
// The Mode 3 level controller, the traffic-rules levels: shows the selected level
// and bus, lets the traffic in 2 s later, shows the level's instruction panel,
// and owns the pause (the bus is held kinematic while the traffic moves on), the
// ad transitions of replay, home and next, and the complete and fail routines.
// The bus's Player_M3 judges the rules and calls the end of the level. The
// shared pieces (selection, completion, HUD) are the kit's.
//
// PanelsM3, Others_M3 and Rules_PNG_M3 are indexed by the enums beside them
// (validate() asks the scene for every entry they name); Ins_Triger and
// L5_Follow_PNG by the rule a check judges, the other arrays by bus or level:
//   per bus (Garage::_index): Players_M3, Music_Complet, HeadLights_Me
//   per level (LevelSelectionBusSimu_M3::LevelNo): Pos_StartM3, Finish_Position,
//              Inst_Panel, Levels_M3, Traffic

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "game/common/bus_level_controller.h"
#include "vehicle/dashboard.h"

class GamePlay_M3 : public kit::BusLevelController {
public:
    kit::ObjectArray Players_M3{"Players_M3"};
    kit::ObjectArray Pos_StartM3{"Pos_StartM3"};
    kit::ObjectArray Finish_Position{"Finish_Position"};
    enum class PanelAt : int { Complete, Pause, Failed, RuleBroken, Cover, Count };
    kit::ObjectArray PanelsM3{"PanelsM3"};
    kit::ObjectArray Inst_Panel{"Inst_Panel"};
    kit::ObjectArray Ins_Triger{"Ins_Triger"};
    kit::ObjectArray Levels_M3{"Levels_M3"};
    enum class OtherAt : int {
        LevelCamera,      // the holder of the level's camera
        DrivingControls,  // off at the finish
        LevelPassed,      // the level-passed message
        Hud,              // shown after the instruction panel
        SignalOfLevel2And3,
        Level3WalkerA,
        Level3WalkerB,
        Level4WalkerA,
        Level4WalkerB,
        SignalOfLevel4,
        GoSign,  // off while the level 2 and 3 signal is red
        Unused,
        AllRulesFollowed,  // level 4
        ARuleBroken,       // level 4
        Count
    };
    kit::ObjectArray Others_M3{"Others_M3"};
    enum class RulePngAt : int {
        FollowedMessages,  // one child per message number
        BrokenMessages,    // likewise
        FollowedBadge,
        BrokenBadge,
        Count
    };
    kit::ObjectArray Rules_PNG_M3{"Rules_PNG_M3"};
    kit::ObjectArray Music_Complet{"Music_Complet"};
    kit::ObjectArray L5_Follow_PNG{"L5_Follow_PNG"};
    kit::ObjectArray Traffic{"Traffic"};
    engine::Ref<engine::AudioSource> btn_Panel_Int_close;
    engine::Ref<engine::AudioSource> Bg_Music;
    engine::Ref<engine::Text> totalCoins;
    // The bus's indicator buttons; the level hands them the selected bus and the
    // keys they record.
    engine::Ref<vehicle::Dashboard> dashboard;

    GamePlay_M3();

    void on_start() override;

    // Scheduled calls.
    void Del_Traffic();
    void Delay_Inst1();

    // Buttons.
    void Pause_M3();
    void Resume_M3();
    void Replay_M3();
    void Home_M3();
    void Next();
    void DelaYmain();
    void Inst_PanelStart();
    void Reward_Video_Main();
    void btn_Close_Sound();

    // Called by the bus's Player_M3.
    void Fail_GameM3();
    void GameComplete_Mode3();

    engine::Sequence Delay_Inst();
    engine::Sequence delay_Pause1();
    engine::Sequence Delay_Replay3();
    engine::Sequence Delay_Home3();
    engine::Sequence Delay_Next3();
    engine::Sequence Delay_Complet1();
    engine::Sequence Delay_Fail1();

    // The signal a driver sees red, if any (levels 2 and 3 or level 4).
    bool signal_red() const override;

    const engine::InvokeTable& invocables() const override;
    std::vector<std::string> validate(std::size_t bus_count, std::size_t level_count) const;

    bool driving() const override;
    engine::Object* result_panel() const override { return PanelsM3.at(PanelAt::Complete).get(); }
    engine::Object* fail_panel() const override { return PanelsM3.at(PanelAt::Failed).get(); }
    void level_failed() override { Fail_GameM3(); }

protected:
    const kit::ObjectArray& buses() const override { return Players_M3; }
    const kit::ObjectArray& levels() const override { return Levels_M3; }
    engine::Object& cover() const override { return PanelsM3[PanelAt::Cover]; }
    // Mode 3 leaves under its cover; it has no loading panel of its own.
    engine::Object& loading_panel() const override { return PanelsM3[PanelAt::Cover]; }
    engine::AudioSource& level_music() const override { return *Bg_Music; }
    void show_result() override;

private:
    // The first of a complete or a fail ends the level; a later one (the bus
    // rolled into a fail zone while its finish ran) changes nothing, so a failed
    // level never pays and a completed one never fails.
    bool end_level();
    void record_indicators();

    bool ended_ = false;
};
