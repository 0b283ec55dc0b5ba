#pragma once
// The bus campaign's main menu: a stack of panels, the balances and per-mode
// progress, the mode sequences that lead to the level lists, settings and exit,
// and the player profile's avatar and flag.
//
// Map of this file (the .cpp files follow it):
//   1. scene fields of the menu            mian_bus.cpp
//   2. start and the panel handlers        mian_bus.cpp
//   3. mode sequences                      mian_bus.cpp
//   4. settings, sound and link handlers   mian_bus.cpp
//   5. profile: avatar and flag            mian_bus_profile.cpp
//
// Panels are indexed by the enum beside them; validate() asks for each entry.
// Level_panelnew: 0..2 the Mode 1..3 level lists, 3 the extra mode's list.
// Mode_btn_true / Mode_btn_false: the highlighted / plain tab of Modes 1..3.
//
// Invariants:
// - Balances and progress are read once, at start; the menu does not refresh them.
// - A mode sequence runs on this component, so its object must stay active while
//   the panels it hides and shows come and go.
// - The profile refresh runs only while `profiler` is true; both choosers share
//   that one flag, so closing either one stops it.
// - A stored avatar or flag outside 0..5 / 0..11 leaves every image and
//   selection frame as it is: a damaged value can never index past an array.

#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/scene_array.h"

class MianBus : public engine::Behaviour {
public:
    static constexpr int kAvatars = 6;
    static constexpr int kFlags = 12;
    static constexpr int kModes = 3;

    // --- 1. scene fields
    enum class PanelAt : int {
        Home,
        Exit,  // the exit confirmation
        Settings,
        Garage,  // with Buses
        ModeSelection,
        Levels,  // the mode tabs and the lists 0..2
        Mode2Levels,
        AvatarPanel,  // the profile
        FirstRunProfile,
        AvatarChooser,
        FlagChooser,
        Count
    };
    kit::ObjectArray Panels{"Panels"};
    kit::ObjectArray Level_panelnew{"Level_panelnew"};
    kit::ObjectArray Mode_btn_true{"Mode_btn_true"};
    kit::ObjectArray Mode_btn_false{"Mode_btn_false"};
    engine::Ref<engine::Text> Txt_mode_compl1;
    engine::Ref<engine::Text> Txt_mode_compl2;
    engine::Ref<engine::Text> Txt_mode_compl3;
    kit::ObjectRef Buses;
    engine::Ref<engine::Text> totalCoins;
    std::array<engine::Ref<engine::Text>, 4> coins2{};  // purple gems
    std::array<engine::Ref<engine::Text>, 4> coins3{};  // diamonds
    kit::ObjectRef Before_Loading;
    engine::Ref<engine::Image> Fill_M1;
    engine::Ref<engine::Image> Fill_M2;
    engine::Ref<engine::Image> Fill_M3;
    engine::Ref<engine::AudioSource> Click;

    // Profile fields.
    kit::ObjectArray Img_Avtar{"Img_Avtar"};
    kit::ObjectArray Img_Avtar_profiler{"Img_Avtar_profiler"};
    kit::ObjectArray Avtr_select_Box{"Avtr_select_Box"};
    kit::ObjectArray Img_Flag_main{"Img_Flag_main"};
    kit::ObjectArray img_Flags_Profiler{"img_Flags_Profiler"};
    kit::ObjectArray Flag_select_Box{"Flag_select_Box"};
    bool profiler = false;

    // The store's app-details address; RateUs appends the app's identifier.
    std::string store_address;

    // --- 2. start and panels
    void on_created() override;
    void on_start() override;
    void on_update() override;

    void Play();
    void Garage_Back();
    void Mode_Panel();
    void Mode_Back();
    void Mode1();
    void Mode2();
    void Mode3();
    void Mode_New_Raxo();
    void Mode_New_Raxo_Back();
    void Level_panel();
    void Level_Back();
    void Hide_ALL();
    void LevelM2_panel();
    void LevelM2_Back();
    void Settingpanel();
    void Exitpanel();
    void Back_Pnale();

    // --- 3. mode sequences
    engine::Sequence Delay_M1();
    engine::Sequence Delay_M2();
    engine::Sequence Delay_M3();
    engine::Sequence Delay_M_Raxo();

    // --- 4. settings, sound, links
    void Exit_Yes();
    void RateUs();
    void Open_Link(const std::string& link);
    void Music_Off();
    void Music_ON();
    void Sound_On();
    void Click_ON();
    void Sound_OFF();
    void AllSoundsOff();
    void AllSoundsON();
    void Click_OK();
    void Click_Sound();
    void Click_Off() {}
    void Reward_Video_Main() {}

    // --- 5. profile
    void AVTR_Panel();
    void Avtr_panel_tru();
    void Avtr_panel_Fal();
    void Flag_panel_tru();
    void Falg_panel_Fal();
    void avtr1();
    void avtr2();
    void avtr3();
    void avtr4();
    void avtr5();
    void avtr6();
    void flag1();
    void flag2();
    void flag3();
    void flag4();
    void flag5();
    void flag6();
    void falgr7();
    void flag8();
    void falg9();
    void flag10();
    void flag11();
    void flag12();
    void Select_Box_Tru();
    void Select_Box_Tru_Falgs();
    void hide_ALL_AVTR_select_Box();
    void hide_ALL_Flags();
    void hide_ALL_AVTR();
    void hide_AL_Flags();

    // Problems with the scene's arrays, one line each; empty when the menu is usable.
    std::vector<std::string> validate() const;

private:
    engine::Object& panel(PanelAt entry) const;
    void click();
    void show_balances_and_progress();
    void start_mode(engine::Sequence sequence);
    engine::Sequence mode_sequence(int k);
    void open_mode_list(int k);
    void choose_avatar(int avatar);
    void choose_flag(int flag);
    void refresh_profile();
};
