// MianBus, sections 1 to 4: start, panels, mode sequences, settings and links. The
// profile is in mian_bus_profile.cpp.

#include "game/bus_frontend/mian_bus.h"

#include <string>

#include "engine/application.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/common/ad_break.h"
#include "game/common/scene_array.h"
#include "game/common/services.h"
#include "game/services/saved_keys.h"

using kit::component_of;
using kit::hide;
using kit::show;

namespace {

// Seconds handed to kit::ad_break by the mode sequences, before the step that opens the level
// list.
constexpr double kAfterInterstitial = 1.0;

using PanelAt = MianBus::PanelAt;
// What Back_Pnale closes; the Mode 2 level panel has its own back button.
constexpr PanelAt kClosedByBack[] = {PanelAt::Exit, PanelAt::Settings, PanelAt::Garage,
                                     PanelAt::ModeSelection, PanelAt::Levels};
// The entry after the lists of the numbered modes 0 to 2. validate asks for kModes + 1 entries to
// cover it.
constexpr int kExtraModeList = 3;  // in Level_panelnew

void set_number(engine::Text& text, int value) {
    text.set_text(std::to_string(value));
}

}  // namespace

engine::Object& MianBus::panel(PanelAt entry) const {
    return Panels[entry];
}

void MianBus::click() {
    Click->play();
}

// --- 2. start and panels ------------------------------------------------------

void MianBus::on_created() {
    // Without a saved name the panels stay as the scene has them, so a first-run profile set up
    // there is not hidden.
    if (SavedKeys::PF_Panel.get(prefs()) == SavedValues::NameSaved) {
        hide(panel(PanelAt::FirstRunProfile));
        show(panel(PanelAt::Home));
    }
}

void MianBus::on_start() {
    // Volume and time scale belong to the whole world, so they are set outright. A mute from
    // AllSoundsOff therefore ends when this menu starts again.
    world().audio().listener_volume = 1.0f;
    time().set_time_scale(1.0f);
    set_number(*totalCoins, SavedKeys::TotalCash.get(prefs()));
    show(panel(PanelAt::Home));
    show_balances_and_progress();
    kit::sound_manager().PlaymenuSound();
    kit::ads().showAdmobAdpativeBannerTop();
}

void MianBus::show_balances_and_progress() {
    const int purple = SavedKeys::TotalCash_Purple.get(prefs());
    const int diamonds = SavedKeys::TotalCash_Diomnd.get(prefs());
    // Empty entries of the two coin lists are skipped; the texts and fills below are required, and
    // validate reports them.
    for (const auto& t : coins2) {
        if (t) set_number(*t, purple);
    }
    for (const auto& t : coins3) {
        if (t) set_number(*t, diamonds);
    }
    // The key numbers do not follow the text numbers: texts 3, 2 and 1 read the M13, M10 and M2
    // totals.
    set_number(*Txt_mode_compl3, SavedKeys::Total_Mode_Complt_M13.get(prefs()));
    set_number(*Txt_mode_compl2, SavedKeys::Total_Mode_Complt_M10.get(prefs()));
    set_number(*Txt_mode_compl1, SavedKeys::Total_Mode_Complt_M2.get(prefs()));
    Fill_M1->set_fill_amount(SavedKeys::fillM1.get(prefs()));
    Fill_M2->set_fill_amount(SavedKeys::fillM2.get(prefs()));
    Fill_M3->set_fill_amount(SavedKeys::fillM3.get(prefs()));
}

void MianBus::on_update() {
    if (profiler) refresh_profile();
}

void MianBus::Play() {
    show(panel(PanelAt::Garage));
    hide(panel(PanelAt::Home));
    // The bus models are separate from the garage panel, so they are switched along with it: shown
    // here and in Mode_Back, hidden in Garage_Back and Mode_Panel.
    show(*Buses);
    click();
}

void MianBus::Garage_Back() {
    hide(panel(PanelAt::Garage));
    show(panel(PanelAt::Home));
    hide(*Buses);
    click();
}

void MianBus::Mode_Panel() {
    show(panel(PanelAt::ModeSelection));
    hide(panel(PanelAt::Garage));
    hide(*Buses);
    click();
}

void MianBus::Mode_Back() {
    hide(panel(PanelAt::ModeSelection));
    show(panel(PanelAt::Garage));
    show(*Buses);
    click();
}

// Raises the cover before the sequence starts; it stays up until the sequence's last step,
// open_mode_list or its Raxo counterpart, hides it.
void MianBus::start_mode(engine::Sequence sequence) {
    show(*Before_Loading);
    start_sequence(std::move(sequence));
}

void MianBus::Mode1() {
    start_mode(Delay_M1());
    click();
    // The top banner is down during the ad break; open_mode_list shows it again with the level
    // list.
    kit::ads().hideAdmobTopBanner();
}

void MianBus::Mode2() {
    start_mode(Delay_M2());
    click();
    kit::ads().hideAdmobTopBanner();
}

void MianBus::Mode3() {
    start_mode(Delay_M3());
    click();
    kit::ads().hideAdmobTopBanner();
}

void MianBus::Mode_New_Raxo() {
    start_mode(Delay_M_Raxo());
    kit::ads().hideAdmobTopBanner();
}

// The extra list opens without the Levels panel or the mode tabs, so only the list itself has to
// be closed.
void MianBus::Mode_New_Raxo_Back() {
    hide(Level_panelnew[kExtraModeList]);
    show(panel(PanelAt::ModeSelection));
}

void MianBus::Level_panel() {
    show(panel(PanelAt::Levels));
    hide(panel(PanelAt::ModeSelection));
    click();
}

void MianBus::Level_Back() {
    hide(panel(PanelAt::Levels));
    show(panel(PanelAt::ModeSelection));
    // open_mode_list shows its own list without hiding the others. Without this call the list of
    // the mode just left would still be up when another mode is opened.
    Hide_ALL();
    click();
}

// Covers only the numbered modes; the extra list is closed by Mode_New_Raxo_Back.
void MianBus::Hide_ALL() {
    for (int i = 0; i < kModes; ++i) {
        hide(Mode_btn_false[i]);
        hide(Mode_btn_true[i]);
        hide(Level_panelnew[i]);
    }
}

void MianBus::LevelM2_panel() {
    show(panel(PanelAt::Mode2Levels));
    hide(panel(PanelAt::ModeSelection));
    click();
}

void MianBus::LevelM2_Back() {
    hide(panel(PanelAt::Mode2Levels));
    show(panel(PanelAt::ModeSelection));
    click();
}

void MianBus::Settingpanel() {
    show(panel(PanelAt::Settings));
    hide(panel(PanelAt::Home));
    click();
    // Back_Pnale takes this rectangle banner down again, so a new way out of the settings has to
    // hide it too. The same holds for Exitpanel.
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

void MianBus::Exitpanel() {
    show(panel(PanelAt::Exit));
    hide(panel(PanelAt::Home));
    click();
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

void MianBus::Back_Pnale() {
    show(panel(PanelAt::Home));
    // Hides the whole set, open or not, so one back button serves all these panels without knowing
    // which one is up.
    for (const PanelAt p : kClosedByBack) hide(panel(p));
    click();
    kit::ads().hideAdmobBottomLeftBanner();
}

// --- 3. mode sequences --------------------------------------------------------

engine::Sequence MianBus::Delay_M1() {
    return mode_sequence(0);
}
engine::Sequence MianBus::Delay_M2() {
    return mode_sequence(1);
}
engine::Sequence MianBus::Delay_M3() {
    return mode_sequence(2);
}

// `k` counts from 0, so Delay_M2 passes 1. It is captured by value because the step runs after
// this call has returned.
engine::Sequence MianBus::mode_sequence(int k) {
    return kit::ad_break(kAfterInterstitial, [this, k] { open_mode_list(k); });
}

void MianBus::open_mode_list(int k) {
    hide(*Before_Loading);
    hide(panel(PanelAt::ModeSelection));
    show(panel(PanelAt::Levels));
    show(Level_panelnew[k]);
    // The highlighted tabs of the other modes stay as they are; Level_Back clears
    // them all through Hide_ALL.
    show(Mode_btn_true[k]);
    // Each tab has a plain and a highlighted object. For k = 1, the plain tabs 0 and 2 are shown
    // and plain tab 1 gives way to its highlighted one.
    for (int i = 0; i < kModes; ++i) {
        if (i == k) {
            hide(Mode_btn_false[i]);
        } else {
            show(Mode_btn_false[i]);
        }
    }
    kit::ads().showAdmobAdpativeBannerTop();
}

// The same break as for the numbered modes, but it opens the extra list directly and leaves the
// Levels panel and the tabs alone.
engine::Sequence MianBus::Delay_M_Raxo() {
    return kit::ad_break(kAfterInterstitial, [this] {
        hide(*Before_Loading);
        show(Level_panelnew[kExtraModeList]);
        hide(panel(PanelAt::ModeSelection));
        kit::ads().showAdmobAdpativeBannerTop();
    });
}

// --- 4. settings, sound, links ------------------------------------------------

void MianBus::Exit_Yes() {
    app().quit();
}

void MianBus::RateUs() {
    // The two strings are joined without a separator, so store_address has to end exactly where
    // the identifier begins.
    app().open_url(store_address + app().identifier());
    click();
}

void MianBus::Open_Link(const std::string& link) {
    app().open_url(link);
}

// Goes through the sound manager only; the click sound has its own volume, set by Sound_On and
// Sound_OFF.
void MianBus::Music_Off() {
    kit::sound_manager().PlaymenuSoundoff();
}

void MianBus::Music_ON() {
    kit::sound_manager().PlaymenuSound();
}

void MianBus::Sound_On() {
    component_of<engine::AudioSource>(Click->object()).set_volume(1.0f);
}

void MianBus::Click_ON() {
    Sound_On();
}

void MianBus::Sound_OFF() {
    // Silences only the source on the click's object: click() still plays it, at volume 0.
    component_of<engine::AudioSource>(Click->object()).set_volume(0.0f);
}

void MianBus::AllSoundsOff() {
    // The listener volume is independent of the click's own volume, so after Sound_OFF,
    // AllSoundsON does not bring the click back.
    world().audio().listener_volume = 0.0f;
}

void MianBus::AllSoundsON() {
    world().audio().listener_volume = 1.0f;
}

void MianBus::Click_OK() {
    click();
}

void MianBus::Click_Sound() {
    click();
}

// Collects every problem instead of stopping at the first. The minimum counts match the fixed
// indices the menu uses, so a short array is reported here before a button reaches past its end.
std::vector<std::string> MianBus::validate() const {
    std::vector<std::string> problems;
    Panels.require<PanelAt>(problems);
    Level_panelnew.require(problems, kModes + 1);
    Mode_btn_true.require(problems, kModes);
    Mode_btn_false.require(problems, kModes);
    Img_Avtar.require(problems, kAvatars);
    Img_Avtar_profiler.require(problems, kAvatars);
    Avtr_select_Box.require(problems, kAvatars);
    Img_Flag_main.require(problems, kFlags);
    img_Flags_Profiler.require(problems, kFlags);
    Flag_select_Box.require(problems, kFlags);
    const auto require = [&problems](bool set, const char* field) {
        if (!set) problems.push_back(std::string(field) + " is not set");
    };
    require(static_cast<bool>(Txt_mode_compl1), "Txt_mode_compl1");
    require(static_cast<bool>(Txt_mode_compl2), "Txt_mode_compl2");
    require(static_cast<bool>(Txt_mode_compl3), "Txt_mode_compl3");
    require(static_cast<bool>(Buses), "Buses");
    require(static_cast<bool>(totalCoins), "totalCoins");
    require(static_cast<bool>(Before_Loading), "Before_Loading");
    require(static_cast<bool>(Fill_M1), "Fill_M1");
    require(static_cast<bool>(Fill_M2), "Fill_M2");
    require(static_cast<bool>(Fill_M3), "Fill_M3");
    require(static_cast<bool>(Click), "Click");
    return problems;
}
