/*
 * Takes a Mode 1 level through timed steps. on_start() places the bus behind the loading panel,
 * and delay1() then branches to the level zero introduction or to the start view; both paths end
 * in start_level_view(), which shows the object that driving() looks for. Boarding is a timed
 * sequence of its own, begun by passerngersUP(). The buttons give through_loading() a lambda that
 * starts their last step, and a step started by name has to be registered in invocables().
 */
#include "game/bus_levels/game_playe_busss.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/common/player_gate.h"
#include "game/common/services.h"
#include "game/services/cross_scene.h"
#include "game/services/saved_keys.h"

using kit::hide;
using kit::show;

namespace {

// Switches the camera component and not its holder, so the holder and whatever else it carries
// stay active.
void set_camera(engine::Object& holder, bool on) {
    kit::component_of<engine::Camera>(holder).set_enabled(on);
}

constexpr kit::CompletionRules kMode1{
    .mode = "Mode 1",
    .level_no = &cross_scene::mode1_level,
    .unlock_key = &SavedKeys::UnlockLevel,
    .percent = &SavedKeys::Total_Mode_Complt_M2,
    .fill = &SavedKeys::fillM1,
    .freezes_time = true,
    .logs_fill = false,
    .home_scene = "Main",
};
constexpr kit::SoundRules kMode1Sound{.stores_sound = true,
                                      .engine_volume_on = 1.0f,
                                      .engine_off_on_mute = true,
                                      .music_buttons_set_listener = true};

}  // namespace

GamePlayeBusss::GamePlayeBusss()
    : BusLevelController(kMode1, kit::PauseHold::FreezeTime, kMode1Sound) {}

const engine::InvokeTable& GamePlayeBusss::invocables() const {
    static const auto table = engine::InvokeTable::of<GamePlayeBusss>({
        {"delay1", &GamePlayeBusss::delay1},
        {"DelaY_Level1_Anim", &GamePlayeBusss::DelaY_Level1_Anim},
        {"Delay_Home", &GamePlayeBusss::Delay_Home},
        {"LoadPause", &GamePlayeBusss::LoadPause},
        {"DelayResume", &GamePlayeBusss::DelayResume},
    });
    return table;
}

// False through the loading panel and the introduction, because start_level_view() is what shows
// this entry.
bool GamePlayeBusss::driving() const {
    return AssetsBus.has(AssetAt::AfterTheIntro) &&
           AssetsBus.at(AssetAt::AfterTheIntro)->active_in_hierarchy();
}

// --- level start -------------------------------------------------------------

void GamePlayeBusss::on_start() {
    time().set_time_scale(1.0f);
    kit::sound_manager().PlaymenuSoundoff();
    Bg_Music_New->play();
    // The level view comes 7 s after the start on most paths (3 s here, 4 s in DelaystartCam())
    // and 13 s after it on level zero (3 s here, then 10 s of introduction).
    invoke("delay1", 3.0);
    show(Panels[PanelAt::Loading]);
    engine::Object& b = bus();
    kit::gate_player_input(b, *this);
    b.transform().set_pose_from(Pos_Start[level()].transform());
    // Child 2 belongs to the start view: start_level_view() hides it again, and level zero hides
    // it as soon as its introduction begins.
    show(b.child(2));
    show_kept_camera_view();
}

// While volum_SM is set the stored volumes are applied on every update, so a changed setting is
// heard at once.
void GamePlayeBusss::on_update() {
    if (volum_SM) apply_stored_volumes();
}

void GamePlayeBusss::show_level_and_stop() {
    apply_stored_volumes();
    hide(AssetsBus[AssetAt::DrivingControls]);
    show(Passn_UP_Dummy[WaitingAt::AtTheStop]);
    show(LevelsBus[level()]);
}

void GamePlayeBusss::delay1() {
    hide(Panels[PanelAt::Loading]);
    // Hidden on every level first, then shown again below for level zero alone.
    hide(AssetsBus[AssetAt::LevelZeroIntro]);
    show(bus());
    if (level() != 0) {
        show_level_and_stop();
        // One stop group serves all levels, so it is moved to this level's pick-up point.
        AssetsBus[AssetAt::StopGroup].transform().set_pose_from(
            Pos_point_PassngrUp[level()].transform());
        start_sequence(DelaystartCam());
    } else {
        hide(bus().child(2));
        hide(AssetsBus[AssetAt::HiddenDuringTheIntro]);
        show(AssetsBus[AssetAt::LevelZeroIntro]);
        show(LevelsBus[level()]);
        // Level zero puts off the stop, the controls change and the level view until its
        // introduction has run; DelaY_Level1_Anim() then does what the other branch does here.
        invoke("DelaY_Level1_Anim", 10.0);
    }
    kit::ads().hideAdmobBottomLeftBanner();
}

engine::Sequence GamePlayeBusss::DelaystartCam() {
    co_await engine::wait(4.0);
    start_level_view();
}

// Common end of both start paths. Showing AfterTheIntro also turns driving() true, so it belongs
// after the camera is ready.
void GamePlayeBusss::start_level_view() {
    set_camera(AssetsBus[AssetAt::LevelCamera], true);
    hide(bus().child(2));
    show(AssetsBus[AssetAt::AfterTheIntro]);
}

void GamePlayeBusss::DelaY_Level1_Anim() {
    show(bus());
    show_level_and_stop();
    start_level_view();
    AssetsBus[AssetAt::StopGroup].transform().set_pose_from(
        Pos_point_PassngrUp[level()].transform());
}

// --- boarding ----------------------------------------------------------------

void GamePlayeBusss::passerngersUP() {
    // The level camera stays off while the passengers board; DelayPassengerss() turns it on again
    // 9 s later.
    set_camera(AssetsBus[AssetAt::LevelCamera], false);
    kit::component_of<engine::Animator>(Door_Bus[bus_index()]).set_bool("open", true);
    show(AssetsBus[AssetAt::StopGroup].child(1));
    // The waiting figures disappear in the same call that shows the boarding ones, so the two
    // groups are not seen together.
    hide(Passn_UP_Dummy[WaitingAt::AtTheStop]);
    show(PassengerUp[bus_index()]);
    start_sequence(DelayPassengerss());
}

// Boarding takes 11 s in all: 9 s with the door open, then 2 s for it to close.
engine::Sequence GamePlayeBusss::DelayPassengerss() {
    co_await engine::wait(9.0);
    engine::Object& door = Door_Bus[bus_index()];
    show(door.child(0));
    auto& animator = kit::component_of<engine::Animator>(door);
    // "open" is cleared as "doorclose" is set, so the animator does not hold both. The last step
    // clears "doorclose" too, which leaves both false for the next opening.
    animator.set_bool("open", false);
    animator.set_bool("doorclose", true);
    set_camera(AssetsBus[AssetAt::LevelCamera], true);
    show(Char_Sit[bus_index()]);
    co_await engine::wait(2.0);
    kit::component_of<engine::Animator>(Door_Bus[bus_index()]).set_bool("doorclose", false);
}

// --- the buttons and their transitions -------------------------------------------

bool GamePlayeBusss::press_unfreezing() {
    // A refused press returns before the time scale is touched, so it cannot change the speed of a
    // transition already running.
    if (transition_running()) return false;
    time().set_time_scale(1.0f);
    begin_transition();
    return true;
}

void GamePlayeBusss::Next() {
    if (!press_unfreezing()) return;
    // The choice is made at the press, before next_level_number() has changed what on_last_level()
    // looks at.
    start_sequence(on_last_level() ? Delay_Next22() : Delay_Next11());
    hide_level_banners();
}

void GamePlayeBusss::ReplayBS() {
    if (!press_unfreezing()) return;
    start_sequence(Delay_Replay1());
    hide_level_banners();
}

void GamePlayeBusss::HOMEBS() {
    if (!press_unfreezing()) return;
    start_sequence(Delay_Home1());
    hide_level_banners();
}

void GamePlayeBusss::GamePuased_BUSS() {
    if (!begin_transition()) return;  // also over a frozen panel: nothing left to pause
    // The music swap follows the accepted press, so a refused one leaves the music alone. Time is
    // not stopped yet; LoadPause() does that.
    Bg_Music_New->stop();
    Bg_Music_main->play();
    start_sequence(Delay_Pause1());
    kit::ads().hideAdmobTopBanner();
}

void GamePlayeBusss::RESUMEBSS() {
    // Time runs again from the press, well before DelayResume() takes the panels down.
    if (!press_unfreezing()) return;
    start_sequence(Delay_resume1());
    hide_level_banners();
}

engine::Sequence GamePlayeBusss::Delay_Next11() {
    return through_loading(kAfterInterstitial, [this] {
        // The sequence starts first but waits 5 s before it reloads, so the number set on the next
        // line is in place by then.
        start_sequence(DelayNext());
        next_level_number();
    });
}
engine::Sequence GamePlayeBusss::Delay_Next22() {
    return through_loading(kAfterInterstitial, [this] { invoke("Delay_Home", kLastStepDelay); });
}
engine::Sequence GamePlayeBusss::Delay_Replay1() {
    return through_loading(kAfterInterstitial, [this] { start_sequence(DelayNext()); });
}
engine::Sequence GamePlayeBusss::Delay_Home1() {
    return through_loading(kAfterInterstitial, [this] { invoke("Delay_Home", kLastStepDelay); });
}
engine::Sequence GamePlayeBusss::Delay_resume1() {
    return through_loading(kAfterInterstitial, [this] { invoke("DelayResume", kLastStepDelay); });
}
engine::Sequence GamePlayeBusss::Delay_Pause1() {
    return through_loading(kAfterInterstitial, [this] { invoke("LoadPause", kLastStepDelay); });
}

// Shared by next and replay; they differ in that next changes the level number beforehand.
engine::Sequence GamePlayeBusss::DelayNext() {
    co_await engine::wait(kLastStepDelay);
    reload_level();
    kit::ads().hideAdmobBottomLeftBanner();
}

void GamePlayeBusss::Delay_Home() {
    load_home();
    kit::ads().hideAdmobBottomLeftBanner();
}

void GamePlayeBusss::LoadPause() {
    // This mode pauses by freezing time, so the hold comes at the last step and the clock still
    // runs through the break and the 5 s before it.
    hold_for_pause();
    hide(Panels[PanelAt::Loading]);
    show(Panels[PanelAt::Pause]);
    end_transition();  // the pause panel's buttons start the next transition
}

// Undoes the music swap of GamePuased_BUSS(). The transition ends last, so buttons are accepted
// again once both panels are down.
void GamePlayeBusss::DelayResume() {
    Bg_Music_New->play();
    Bg_Music_main->stop();
    hide(Panels[PanelAt::Loading]);
    hide(Panels[PanelAt::Pause]);
    kit::ads().hideAdmobBottomLeftBanner();
    end_transition();
}

// --- scene validation ----------------------------------------------------------

std::vector<std::string> GamePlayeBusss::validate(std::size_t bus_count,
                                                  std::size_t level_count) const {
    // Each array is checked against what indexes it: the first group by bus, the second by level,
    // the enum-indexed ones by their enumerators.
    std::vector<std::string> problems;
    for (const kit::ObjectArray* a :
         {&Playerbus, &Door_Bus, &PassengerUp, &Char_Sit, &HeadLights_Me})
        a->require(problems, bus_count);
    for (const kit::ObjectArray* a :
         {&LevelsBus, &Pos_Start, &Pos_point_PassngrUp, &Pos_Bus_Pasngr_UP, &traffic})
        a->require(problems, level_count);
    Panels.require<PanelAt>(problems);
    AssetsBus.require<AssetAt>(problems);
    Passn_UP_Dummy.require<WaitingAt>(problems);
    Cam_NUMBR_PNG.require(problems, 4);
    if (Cam_NUMBR_PNG.size() != 4) problems.push_back("Cam_NUMBR_PNG needs exactly 4 images");
    // Two sliders are the minimum; unlike the camera images, more are accepted.
    if (MusciSlider.size() < 2) problems.push_back("MusciSlider needs the music and sound sliders");
    if (!Horn || !Bg_Music_New || !Bg_Music_main) problems.push_back("an audio source is missing");
    if (!Before_Loading) problems.push_back("Before_Loading is missing");
    return problems;
}
