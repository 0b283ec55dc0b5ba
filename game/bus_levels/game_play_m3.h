#pragma once
// The Mode 3 level controller, the traffic-rules levels: shows the selected level
// and bus, lets the traffic in 2 s later, shows the level's instruction panel,
// and owns the pause (the bus is held kinematic while the traffic moves on), the
// ad transitions of replay, home and next, and the complete and fail routines.
// The bus's Player_M3 judges the rules and calls the end of the level. The
// shared pieces (selection, completion, HUD) are the kit's.
//
// Scene arrays are indexed as the level expects (see validate()):
//   PanelsM3   [0] complete  [1] pause  [2] failed  [3] rule-broken message
//              [4] before-loading cover
//   Others_M3  [0] level camera holder  [1] driving controls (off at the finish)
//              [2] level-passed message  [3] the HUD after the instruction panel
//              [4] signal of levels 2 and 3  [5] [6] pedestrians of level 3
//              [7] [8] pedestrians of level 4  [9] signal of level 4
//              [10] off while the level 2 and 3 signal is red  [11] unused
//              [12] all rules followed (level 4)  [13] a rule broken (level 4)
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
    kit::ObjectArray PanelsM3{"PanelsM3"};
    kit::ObjectArray Inst_Panel{"Inst_Panel"};
    kit::ObjectArray Ins_Triger{"Ins_Triger"};
    kit::ObjectArray Levels_M3{"Levels_M3"};
    kit::ObjectArray Others_M3{"Others_M3"};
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
    engine::Object* result_panel() const override { return PanelsM3.at(0).get(); }
    engine::Object* fail_panel() const override { return PanelsM3.at(2).get(); }
    void level_failed() override { Fail_GameM3(); }

protected:
    const kit::ObjectArray& buses() const override { return Players_M3; }
    const kit::ObjectArray& levels() const override { return Levels_M3; }
    engine::Object& cover() const override { return PanelsM3[4]; }
    // Mode 3 leaves under its cover; it has no loading panel of its own.
    engine::Object& loading_panel() const override { return PanelsM3[4]; }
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
