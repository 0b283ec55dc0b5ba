// MianBus, section 5: the profile's avatar and flag, and the refresh that shows the
// stored choice while a chooser is open.

#include "game/bus_frontend/mian_bus.h"

#include "engine/log.h"
#include "game/common/scene_array.h"
#include "game/services/saved_keys.h"

using kit::hide;
using kit::show;

namespace {

using PanelAt = MianBus::PanelAt;

// Runs over indices 0 to count - 1 using the caller's constant, not the array's own length, so an
// array passed here needs at least that many entries.
void hide_all(const kit::ObjectArray& objects, int count) {
    for (int i = 0; i < count; ++i) hide(objects[i]);
}

// The upper bound is excluded: with a count of 6, values 0 and 5 pass while -1 and 6 fail. Stored
// values go through this test before they index an array.
bool in_range(int value, int count) {
    return value >= 0 && value < count;
}

}  // namespace

void MianBus::AVTR_Panel() {
    show(panel(PanelAt::AvatarPanel));
}

void MianBus::Avtr_panel_tru() {
    show(panel(PanelAt::AvatarChooser));
    profiler = true;
}

void MianBus::Avtr_panel_Fal() {
    hide(panel(PanelAt::AvatarChooser));
    profiler = false;
}

void MianBus::Flag_panel_tru() {
    show(panel(PanelAt::FlagChooser));
    profiler = true;
}

void MianBus::Falg_panel_Fal() {
    hide(panel(PanelAt::FlagChooser));
    profiler = false;
}

// Only stores the index; no picture or frame changes here. Select_Box_Tru and refresh_profile read
// it back from the preferences.
void MianBus::choose_avatar(int avatar) {
    SavedKeys::avtr.set(prefs(), avatar);
}
// Handler names count from 1 and stored indices from 0, so avtr1 stores 0 and avtr6 stores 5, the
// last index below kAvatars. The flag handlers keep the same offset.
void MianBus::avtr1() {
    choose_avatar(0);
}
void MianBus::avtr2() {
    choose_avatar(1);
}
void MianBus::avtr3() {
    choose_avatar(2);
}
void MianBus::avtr4() {
    choose_avatar(3);
}
void MianBus::avtr5() {
    choose_avatar(4);
}
void MianBus::avtr6() {
    choose_avatar(5);
}

// Storing a flag, even 0, also makes the key exist, which ends the "no flag yet" case in
// Select_Box_Tru_Falgs and refresh_profile.
void MianBus::choose_flag(int flag) {
    SavedKeys::flag.set(prefs(), flag);
}
void MianBus::flag1() {
    choose_flag(0);
}
void MianBus::flag2() {
    choose_flag(1);
}
void MianBus::flag3() {
    choose_flag(2);
}
void MianBus::flag4() {
    choose_flag(3);
}
void MianBus::flag5() {
    choose_flag(4);
}
void MianBus::flag6() {
    choose_flag(5);
}
void MianBus::falgr7() {
    choose_flag(6);
}
void MianBus::flag8() {
    choose_flag(7);
}
void MianBus::falg9() {
    choose_flag(8);
}
void MianBus::flag10() {
    choose_flag(9);
}
void MianBus::flag11() {
    choose_flag(10);
}
void MianBus::flag12() {
    choose_flag(11);
}

// Clears the frames before marking one, so at most one stays lit. A stored 7 fails the range check
// and leaves none lit.
void MianBus::Select_Box_Tru() {
    hide_ALL_AVTR_select_Box();
    const int avatar = SavedKeys::avtr.get(prefs());
    if (in_range(avatar, kAvatars)) show(Avtr_select_Box[avatar]);
}

void MianBus::Select_Box_Tru_Falgs() {
    hide_ALL_Flags();
    // A new player has chosen no flag yet: nothing is marked, rather than the first.
    if (!SavedKeys::flag.exists(prefs())) return;
    const int flag = SavedKeys::flag.get(prefs());
    if (in_range(flag, kFlags)) show(Flag_select_Box[flag]);
}

void MianBus::hide_ALL_AVTR_select_Box() {
    hide_all(Avtr_select_Box, kAvatars);
}

// Clears the selection frames; hide_AL_Flags, one letter apart in name, clears the flag pictures
// instead.
void MianBus::hide_ALL_Flags() {
    hide_all(Flag_select_Box, kFlags);
}

void MianBus::hide_ALL_AVTR() {
    hide_all(Img_Avtar, kAvatars);
    hide_all(Img_Avtar_profiler, kAvatars);
}

void MianBus::hide_AL_Flags() {
    hide_all(Img_Flag_main, kFlags);
    hide_all(img_Flags_Profiler, kFlags);
}

void MianBus::refresh_profile() {
    engine::log_line("Testinf Profiler");
    const int avatar = SavedKeys::avtr.get(prefs());
    // The range check comes before the hiding, so an index outside 0..5 keeps the current pictures
    // up instead of blanking both sets.
    if (in_range(avatar, kAvatars)) {
        hide_ALL_AVTR();
        show(Img_Avtar[avatar]);
        show(Img_Avtar_profiler[avatar]);
    }
    // No flag until the player picks one (the first-run panel asks for it), not the first.
    if (!SavedKeys::flag.exists(prefs())) {
        hide_AL_Flags();
        return;
    }
    const int flag = SavedKeys::flag.get(prefs());
    if (in_range(flag, kFlags)) {
        hide_AL_Flags();
        show(Img_Flag_main[flag]);
        show(img_Flags_Profiler[flag]);
    }
}
