/*
 * Runs a Mode 2 level: its start, an introduction on the first levels, and the transitions behind
 * its buttons. An introduction hides the driving controls and turns the level camera off, and its
 * closing step, DelayL1(), DelayL2() or Delay_L3(), brings both back. The buttons give
 * through_loading() a lambda that starts their last step, either as a sequence or by a name
 * registered in invocables(). Introductions and pause swap the same two music sources, and the
 * time scale that the skip button raises is shared with the transitions.
 */
#include "game/bus_levels/game_playe_busss_mode2.h"

#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/common/game_events.h"
#include "game/common/player_gate.h"
#include "game/common/services.h"
#include "game/services/cross_scene.h"
#include "game/services/saved_keys.h"

using kit::hide;
using kit::show;

namespace {

constexpr kit::CompletionRules kMode2{
    .mode = "Mode 2",
    .level_no = &cross_scene::mode2_level,
    .unlock_key = &SavedKeys::UnlockLevelM2,
    .percent = &SavedKeys::Total_Mode_Complt_M10,
    .fill = &SavedKeys::fillM2,
    .freezes_time = false,
    .logs_fill = true,
    .home_scene = "Main",
};
// The sound buttons store the choice and switch the horn; the engine keeps its
// volume, and the music buttons play and stop the level music.
constexpr kit::SoundRules kMode2Sound{.stores_sound = true,
                                      .engine_volume_on = kit::SoundRules::kLeaveEngine,
                                      .engine_off_on_mute = false,
                                      .music_buttons_set_listener = false};

}  // namespace

GamePlayeBusssMOde2::GamePlayeBusssMOde2()
    : BusLevelController(kMode2, kit::PauseHold::Drag, kMode2Sound) {}

const engine::InvokeTable& GamePlayeBusssMOde2::invocables() const {
    static const auto table = engine::InvokeTable::of<GamePlayeBusssMOde2>({
        {"DelayL1", &GamePlayeBusssMOde2::DelayL1},
        {"DelayL2", &GamePlayeBusssMOde2::DelayL2},
        {"DelaYmain", &GamePlayeBusssMOde2::DelaYmain},
        {"DelayPause", &GamePlayeBusssMOde2::DelayPause},
        {"DelayResume", &GamePlayeBusssMOde2::DelayResume},
    });
    return table;
}

// started_ is needed because the scene may have the controls active before on_start() has hidden
// them for an introduction; without it such a level would count as driving too early.
bool GamePlayeBusssMOde2::driving() const {
    return started_ && DataM2.has(DataAt::DrivingControls) &&
           DataM2.at(DataAt::DrivingControls)->active_in_hierarchy();
}

// Switches the camera component alone and leaves its holder active; validate() checks that the
// holder has one.
void GamePlayeBusssMOde2::set_level_camera(bool on) {
    kit::component_of<engine::Camera>(DataM2[DataAt::LevelCamera]).set_enabled(on);
}

// --- level start and the introductions -------------------------------------------

void GamePlayeBusssMOde2::on_start() {
    time().set_time_scale(1.0f);
    kit::sound_manager().PlaymenuSoundoff();
    // Applied before either music source plays, so the first sound already has the stored volume.
    apply_stored_volumes();

    show(LevelsM2[level()]);
    engine::Object& b = bus();
    kit::gate_player_input(b, *this);
    show(b);
    b.transform().set_pose_from(PosStartM2[level()].transform());
    show_kept_camera_view();

    // Levels from kIntroLevels upward have no introduction and go straight to the level music,
    // with the controls and camera as the scene has them.
    if (level() < kIntroLevels) {
        start_introduction();
    } else {
        Bg_Music->play();
        Bg_Musci_For_ANim->stop();
    }
    kit::ads().hideAdmobBottomLeftBanner();
    // Set last, once an introduction has had its chance to hide the controls.
    started_ = true;
}

// Whatever is switched off here has to be restored by the introduction's own closing step. One
// that did not show DrivingControls again would leave driving() false for the whole level.
void GamePlayeBusssMOde2::start_introduction() {
    Bg_Music->stop();
    Bg_Musci_For_ANim->play();
    if (level() == 0) kit::sound_manager().PlaymenuSoundoff();
    hide(DataM2[DataAt::DrivingControls]);
    set_level_camera(false);
    kit::game_event("level event: introduction");
    switch (level()) {
        case 0:
            invoke("DelayL1", kLevel0Intro);
            break;
        case 1:
            invoke("DelayL2", kLevel1Intro);
            break;
        // Takes every index from 2 up that passes the test in on_start(), so raising kIntroLevels
        // would send the added levels to Delay_L3() too.
        default:
            start_sequence(Delay_L3());
            break;
    }
}

void GamePlayeBusssMOde2::DelayL1() {
    Bg_Music->play();
    Bg_Musci_For_ANim->stop();
    hide(DataM2[DataAt::Level0IntroView]);
    hide(DataM2[DataAt::Letterbox]);
    // The cutscene goes off and the level camera on within one call, so no frame falls between the
    // two.
    Cut_Scne[CutSceneAt::Level0Intro].set_enabled(false);
    set_level_camera(true);
    show(DataM2[DataAt::DrivingControls]);
    kit::game_event("level event: introduction over");
}

void GamePlayeBusssMOde2::DelayL2() {
    Cut_Scne[CutSceneAt::Level1Intro].set_enabled(false);
    set_level_camera(true);
    show(DataM2[DataAt::DrivingControls]);
    hide(DataM2[DataAt::Letterbox]);
    Bg_Music->play();  // the introduction's music plays on under it
    kit::game_event("level event: introduction over");
}

// A sequence and not a single timed call, because the line has to appear partway through, between
// the two waits.
engine::Sequence GamePlayeBusssMOde2::Delay_L3() {
    co_await engine::wait(kLevel2IntroFirst);
    show(DataM2[DataAt::Level2IntroLine]);
    co_await engine::wait(kLevel2IntroSecond);
    // The skip object goes away before the speed is reset, so a late press cannot raise it again.
    hide(DataM2[DataAt::Level2IntroSkip]);
    // L3_AnimSkip() may have sped up the clock; without this the level itself would run at that
    // speed.
    time().set_time_scale(1.0f);
    Bg_Music->play();
    Bg_Musci_For_ANim->stop();
    hide(DataM2[DataAt::Level2IntroView]);
    hide(DataM2[DataAt::Level2IntroLine]);
    show(DataM2[DataAt::DrivingControls]);
    set_level_camera(true);
    hide(DataM2[DataAt::Letterbox]);
    kit::game_event("level event: introduction over");
}

// Does not jump to the end: it speeds up game time, so the waits in Delay_L3() finish sooner and
// its closing steps still run in order. At a scale of s, the rest of a wait takes 1/s of its time.
void GamePlayeBusssMOde2::L3_AnimSkip() {
    time().set_time_scale(kSkipScale);
    kit::game_event("level event: introduction sped up");
}

// --- the buttons and their transitions ---------------------------------------------

bool GamePlayeBusssMOde2::press_leaving() {
    if (transition_running()) return false;
    time().set_time_scale(1.0f);
    begin_transition();
    return true;
}

void GamePlayeBusssMOde2::Next() {
    if (!press_leaving()) return;
    // Called at the press, so Delay_Home() has no such call of its own; the home button's
    // Delay_Home1() makes it after the break instead.
    kit::sound_manager().PlaymenuSound();
    start_sequence(on_last_level() ? Delay_Home() : DelayNext1());
    hide_level_banners();
}

void GamePlayeBusssMOde2::ReplayBSM2() {
    if (!press_leaving()) return;
    start_sequence(Delay_Replay1());
    hide_level_banners();
}

void GamePlayeBusssMOde2::HOMEBS_M2() {
    if (!press_leaving()) return;
    start_sequence(Delay_Home1());
    hide_level_banners();
}

void GamePlayeBusssMOde2::GamePaused() {
    // Tested before the music swap, so a refused press does not leave the wrong track playing.
    if (transition_running()) return;
    Bg_Music->stop();
    Bg_Musci_For_ANim->play();
    begin_transition();
    start_sequence(Delay_pauseM2());
    kit::ads().hideAdmobTopBanner();
}

void GamePlayeBusssMOde2::Game_ResumeM2() {
    // Neither the time scale nor the music changes at this press; DelayResume() sets both at the
    // end.
    if (!begin_transition()) return;
    start_sequence(Delay_Resume1());
    hide_level_banners();
}

engine::Sequence GamePlayeBusssMOde2::DelayNext1() {
    return through_loading(kAfterNextInterstitial, [this] {
        // Delayreplanext() waits before it reloads, so the new number on the next line is set in
        // time although the sequence is started first.
        start_sequence(Delayreplanext());
        next_level_number();
    });
}
engine::Sequence GamePlayeBusssMOde2::Delay_Home() {
    return through_loading(kAfterInterstitial, [this] { invoke("DelaYmain", kLastStepDelay); });
}
engine::Sequence GamePlayeBusssMOde2::Delay_Replay1() {
    return through_loading(kAfterInterstitial, [this] { start_sequence(Delayreplanext()); });
}
engine::Sequence GamePlayeBusssMOde2::Delay_Home1() {
    return through_loading(kAfterInterstitial, [this] {
        kit::sound_manager().PlaymenuSound();
        invoke("DelaYmain", kLastStepDelay);
    });
}
engine::Sequence GamePlayeBusssMOde2::Delay_pauseM2() {
    return through_loading(
        kAfterInterstitial,
        [this] {
            // This mode holds the bus by drag and leaves the clock running, so the hold can come
            // before the timed step that shows the pause panel.
            hold_for_pause();
            invoke("DelayPause", kLastStepDelay);
        },
        /*rectangle_first=*/true);
}
engine::Sequence GamePlayeBusssMOde2::Delay_Resume1() {
    return through_loading(kAfterInterstitial, [this] {
        // The bus is released and the pause panel closed while the loading panel still covers the
        // level, kLastStepDelay before DelayResume() uncovers it.
        release_after_pause();
        hide(PanelsM2[PanelAt::Pause]);
        invoke("DelayResume", kLastStepDelay);
    });
}

engine::Sequence GamePlayeBusssMOde2::Delayreplanext() {
    // Set again after the break, so the wait below and the reloaded level run at normal speed.
    time().set_time_scale(1.0f);
    co_await engine::wait(kLastStepDelay);
    reload_level();
    kit::sound_manager().PlaymenuSound();
}

// Last step of both ways home: the home button, and next on the last level.
void GamePlayeBusssMOde2::DelaYmain() {
    load_home();
    kit::ads().hideAdmobBottomLeftBanner();
}

void GamePlayeBusssMOde2::DelayPause() {
    hide(PanelsM2[PanelAt::Loading]);
    show(PanelsM2[PanelAt::Pause]);
    end_transition();  // the pause panel's buttons start the next transition
}

void GamePlayeBusssMOde2::DelayResume() {
    // Resume did not set the scale at its press as the leaving buttons do, so it is set here,
    // before the level is uncovered.
    time().set_time_scale(1.0f);
    Bg_Music->play();
    Bg_Musci_For_ANim->stop();
    hide(PanelsM2[PanelAt::Loading]);
    kit::ads().hideAdmobBottomLeftBanner();
    // Last, so that a new pause is refused until the level is visible and its music is back.
    end_transition();
}

// --- scene validation ----------------------------------------------------------

std::vector<std::string> GamePlayeBusssMOde2::validate(std::size_t bus_count,
                                                       std::size_t level_count) const {
    // Gathers every problem found before returning, so a scene can be corrected in one pass; an
    // empty list means these checks passed.
    std::vector<std::string> problems;
    for (const kit::ObjectArray* a : {&PlayerM2, &Door_BusM2, &HeadLights_Me})
        a->require(problems, bus_count);
    for (const kit::ObjectArray* a : {&LevelsM2, &PosStartM2, &PosPlayerPassUP, &Pos_playerFinish,
                                      &PassergerIDel, &Trigger_Point2, &Traffic})
        a->require(problems, level_count);
    PanelsM2.require<PanelAt>(problems);
    DataM2.require<DataAt>(problems);
    Cam_NUMBR_PNG.require(problems, 4);
    if (Cam_NUMBR_PNG.size() != 4) problems.push_back("Cam_NUMBR_PNG needs exactly 4 images");
    Cut_Scne.require<CutSceneAt>(problems);
    if (MusciSlider.size() < 2) problems.push_back("MusciSlider needs the music and sound sliders");
    if (!Horn || !Bg_Music || !Bg_Musci_For_ANim) problems.push_back("an audio source is missing");
    if (!Before_Loading) problems.push_back("Before_Loading is missing");
    // A missing entry is left to the require() call above; this adds a message for an entry that
    // is present but has no camera for set_level_camera() to switch.
    if (DataM2.has(DataAt::LevelCamera) &&
        !DataM2.at(DataAt::LevelCamera)->get_component<engine::Camera>())
        problems.push_back("DataM2[" + std::to_string(static_cast<int>(DataAt::LevelCamera)) +
                           "] holds no camera");
    // The bus's trigger handler shows children 0, 1, 3 and 4, and one object per
    // level under 1 and 4.
    for (std::size_t b = 0; b < PlayerM2.size(); ++b) {
        const engine::Object* bus = PlayerM2.at(b).get();
        // An empty slot has no children to inspect, and the first require() loop is the one that
        // covers it.
        if (!bus) continue;
        const std::string name = "PlayerM2[" + std::to_string(b) + "]";
        if (bus->child_count() < 5) {
            problems.push_back(name + " needs the children 0 to 4");
            // Leaves this bus after one message, because child(4) below does not exist on a bus
            // with, say, three children.
            continue;
        }
        for (std::size_t c : {1u, 4u}) {
            // Extra objects are accepted: with 10 levels, 9 under a child are reported while 12
            // are not.
            if (bus->child(c).child_count() < level_count)
                problems.push_back(name + " child " + std::to_string(c) +
                                   " needs one object per level");
        }
    }
    return problems;
}
