/*
 * Runs a Mode 3 level from its start to a pass or a fail. on_start() places the selected bus and
 * schedules the traffic and the instruction animation by name through invocables(); closing the
 * instruction panel then shows the Hud entry, which is what driving() tests. Pause, replay, home
 * and next each hand kit::ad_break a lambda with their last step, guarded by the base class's
 * transition state. Completion and failure compete for ended_, so whichever comes first decides
 * the result panel.
 */
#include "game/bus_levels/game_play_m3.h"

#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"
#include "game/common/ad_break.h"
#include "game/common/game_events.h"
#include "game/common/player_gate.h"
#include "game/common/services.h"
#include "game/services/cross_scene.h"
#include "game/services/saved_keys.h"
#include "vehicle/vehicle_controller.h"

using kit::component_of;
using kit::hide;
using kit::show;

namespace {

// The level number and the saved keys go in as addresses, so the shared code works on their
// current values and not on copies taken here.
constexpr kit::CompletionRules kMode3{
    .mode = "Mode 3",
    .level_no = &cross_scene::mode3_level,
    .unlock_key = &SavedKeys::UnlockLevelM3,
    .percent = &SavedKeys::Total_Mode_Complt_M13,
    .fill = &SavedKeys::fillM3,
    .freezes_time = false,
    .logs_fill = true,
    .home_scene = "main menu",
};
// Sound off silences the engine and the horn and stores nothing; sound on brings
// the engine back at 0.85. The music buttons play and stop the level music.
constexpr kit::SoundRules kMode3Sound{.stores_sound = false,
                                      .engine_volume_on = 0.85f,
                                      .engine_off_on_mute = true,
                                      .music_buttons_set_listener = false};

constexpr double kAfterInterstitial = 3.0;
constexpr double kAfterInterstitialHome = 4.0;
constexpr double kTrafficDelay = 2.0;
constexpr double kInstructionAnimDelay = 1.5;
constexpr double kInstructionCloseStep = 0.4;

engine::Animator& animator_of(engine::Object& o) {
    return component_of<engine::Animator>(o);
}

}  // namespace

GamePlay_M3::GamePlay_M3() : BusLevelController(kMode3, kit::PauseHold::Kinematic, kMode3Sound) {}

// The strings must match those given to invoke() in on_start(). The table is built on the first
// call and shared by later ones.
const engine::InvokeTable& GamePlay_M3::invocables() const {
    static const auto table = engine::InvokeTable::of<GamePlay_M3>({
        {"Del_Traffic", &GamePlay_M3::Del_Traffic},
        {"Delay_Inst1", &GamePlay_M3::Delay_Inst1},
    });
    return table;
}

// False until Delay_Inst() shows the Hud entry. A scene without that entry counts as not driving,
// because has() is tested before the entry is used.
bool GamePlay_M3::driving() const {
    return Others_M3.has(OtherAt::Hud) && Others_M3.at(OtherAt::Hud)->active_in_hierarchy();
}

// One signal with "signalon" set is enough. A missing entry, or one without an animator, is passed
// over, so a level with neither signal reports false.
bool GamePlay_M3::signal_red() const {
    for (const OtherAt signal : {OtherAt::SignalOfLevel2And3, OtherAt::SignalOfLevel4}) {
        if (!Others_M3.has(signal)) continue;
        const auto* a = Others_M3.at(signal)->get_component<engine::Animator>();
        if (a && a->get_bool("signalon")) return true;
    }
    return false;
}

// --- level start -----------------------------------------------------------------

void GamePlay_M3::on_start() {
    time().set_time_scale(1.0f);
    totalCoins->set_text(std::to_string(SavedKeys::TotalCash.get(prefs())));
    invoke("Del_Traffic", kTrafficDelay);
    // The indicator keys are stored and keep what an earlier level wrote, so both go back to off
    // before the dashboard starts recording.
    SavedKeys::Right_Indicator.set(prefs(), SavedValues::IndicatorOff);
    SavedKeys::Left_Indicator.set(prefs(), SavedValues::IndicatorOff);
    show(Levels_M3[level()]);
    engine::Object& b = bus();
    kit::gate_player_input(b, *this);
    const engine::Transform& start = Pos_StartM3[level()].transform();
    // The bus takes its start pose before show(b), so a bus hidden until then does not appear
    // first at its old place.
    b.transform().set_position(start.position());
    b.transform().set_rotation(start.rotation());
    show_kept_camera_view();
    show(b);
    show(Inst_Panel[level()]);
    invoke("Delay_Inst1", kInstructionAnimDelay);
    // level() counts from zero (the fail event adds 1 to it), so this is the third level.
    if (level() == 2) show(Others_M3[OtherAt::SignalOfLevel2And3]);
    set_bus_drag(kit::kDriveDrag);
    kit::ads().hideAdmobBottomLeftBanner();
    record_indicators();
}

// Ties the dashboard to the selected bus and records its button presses. Without a dashboard the
// keys keep the off values that on_start() wrote.
void GamePlay_M3::record_indicators() {
    if (!dashboard) return;
    dashboard->set_vehicle(&component_of<vehicle::VehicleController>(bus()));
    // Each button stores only its own key: 3 when it switched its indicator on, 4
    // when off. From right to left, "Right_Indicator" keeps its 3.
    dashboard->set_button_hook([self = engine::Ref<GamePlay_M3>(this)](
                                   vehicle::IndicatorButton button, vehicle::Indicator now) {
        // The dashboard holds this hook and could call it after the controller is gone, which is
        // why it captures a Ref and tests it.
        if (!self) return;
        engine::PrefsStore& store = self->prefs();
        const auto value = [](bool on) {
            return on ? SavedValues::IndicatorOn : SavedValues::IndicatorOff;
        };
        if (button == vehicle::IndicatorButton::Left) {
            SavedKeys::Left_Indicator.set(store, value(now == vehicle::Indicator::Left));
        } else if (button == vehicle::IndicatorButton::Right) {
            SavedKeys::Right_Indicator.set(store, value(now == vehicle::Indicator::Right));
        }
    });
}

void GamePlay_M3::Del_Traffic() {
    show(Traffic[level()]);
}

// Starts the animation of the panel's first child, 1.5 s into the level; Delay_Inst() switches the
// same animator off while it closes the panel.
void GamePlay_M3::Delay_Inst1() {
    animator_of(Inst_Panel[level()].child(0)).set_enabled(true);
}

// --- the instruction panel -----------------------------------------------------------

void GamePlay_M3::Inst_PanelStart() {
    start_sequence(Delay_Inst());
}

// The Hud entry appears 0.8 s after the button, after two waits of 0.4 s, so the player sees the
// panel close before driving begins.
engine::Sequence GamePlay_M3::Delay_Inst() {
    engine::Object& panel = Inst_Panel[level()];
    animator_of(panel).set_bool("popen", false);
    co_await engine::wait(kInstructionCloseStep);
    engine::Animator& a = animator_of(panel);
    a.set_bool("pclose", true);
    a.set_bool("pclose", false);
    animator_of(panel.child(0)).set_enabled(false);
    co_await engine::wait(kInstructionCloseStep);
    show(Others_M3[OtherAt::Hud]);
}

void GamePlay_M3::btn_Close_Sound() {
    btn_Panel_Int_close->play();
}

// --- pause and the leaving buttons -----------------------------------------------------

void GamePlay_M3::Pause_M3() {
    // Tested before hold_for_pause(), so a press during another transition does not hold the bus.
    if (transition_running()) return;
    hold_for_pause();
    begin_transition();
    start_sequence(delay_Pause1());
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

// Takes down the cover once the break is over and leaves the bus held; Resume_M3() releases it.
engine::Sequence GamePlay_M3::delay_Pause1() {
    return kit::ad_break(kAfterInterstitial, [this] {
        hide(PanelsM3[PanelAt::Cover]);
        show(PanelsM3[PanelAt::Pause]);
        end_transition();  // the pause panel's buttons start the next transition
    });
}

// Resuming needs no ad break and no transition: the bus is released and the panel closed in the
// same call.
void GamePlay_M3::Resume_M3() {
    time().set_time_scale(1.0f);
    release_after_pause();
    hide(PanelsM3[PanelAt::Pause]);
    kit::ads().hideAdmobBottomLeftBanner();
}

void GamePlay_M3::Replay_M3() {
    if (transition_running()) return;
    time().set_time_scale(1.0f);
    begin_transition();
    start_sequence(Delay_Replay3());
}

engine::Sequence GamePlay_M3::Delay_Replay3() {
    return kit::ad_break(kAfterInterstitial, [this] { reload_level(); });
}

// begin_transition() refuses while another transition runs, so here the test and the start are one
// call. The time scale is left as it is, unlike in replay and next.
void GamePlay_M3::Home_M3() {
    if (!begin_transition()) return;
    start_sequence(Delay_Home3());
}

// Home passes a delay one second longer than the other buttons, 4 s against 3 s.
engine::Sequence GamePlay_M3::Delay_Home3() {
    return kit::ad_break(kAfterInterstitialHome, [this] {
        load_home();
        hide(Music_Complet[bus_index()]);
    });
}

void GamePlay_M3::Next() {
    if (transition_running()) return;
    time().set_time_scale(1.0f);
    begin_transition();
    start_sequence(Delay_Next3());
}

engine::Sequence GamePlay_M3::Delay_Next3() {
    return kit::ad_break(kAfterInterstitial, [this] {
        hide(Music_Complet[bus_index()]);
        if (!on_last_level()) {
            // The number moves on before the reload, so that the scene comes back on the new
            // level. On the last level it stays and the player goes home.
            next_level_number();
            reload_level();
        } else {
            load_home();
        }
    });
}

// Raises the cover itself, since it goes home without a transition or an ad break.
void GamePlay_M3::DelaYmain() {
    show(PanelsM3[PanelAt::Cover]);
    scenes().load("main menu");
}

void GamePlay_M3::Reward_Video_Main() {
    kit::ads().showAdmobInterstitial();
}

// --- the end of the level ----------------------------------------------------------------

bool GamePlay_M3::end_level() {
    // Nothing in this class clears ended_; another try comes from reload_level() and not from
    // reusing a finished level.
    if (ended_) return false;
    ended_ = true;
    return true;
}

void GamePlay_M3::GameComplete_Mode3() {
    if (!end_level()) return;
    complete_level();  // pays, unlocks, advances; show_result() runs the panel
}

// The base class's completion calls this. The cover goes up at once and stays through the break,
// until the complete panel replaces it.
void GamePlay_M3::show_result() {
    show(PanelsM3[PanelAt::Cover]);
    start_sequence(Delay_Complet1());
}

engine::Sequence GamePlay_M3::Delay_Complet1() {
    return kit::ad_break(kAfterInterstitial, [this] {
        hide(PanelsM3[PanelAt::Cover]);
        show(PanelsM3[PanelAt::Complete]);
    });
}

// A fail skips complete_level() and so pays nothing; raised drag holds the bus instead of the
// pause's kinematic hold. The event counts levels from one: level() 2 is reported as "Mode 3 level
// 3".
void GamePlay_M3::Fail_GameM3() {
    if (!end_level()) return;
    set_bus_drag(kit::kHoldDrag);
    show(PanelsM3[PanelAt::Cover]);
    start_sequence(Delay_Fail1());
    kit::ads().showAdMobRectangleBannerBottomLeft();
    kit::game_event("level failed: Mode 3 level " + std::to_string(level() + 1));
}

engine::Sequence GamePlay_M3::Delay_Fail1() {
    // The rule-broken panel may stay up through the break; it comes down together with the cover,
    // which leaves the failed panel alone.
    return kit::ad_break(kAfterInterstitial, [this] {
        hide(PanelsM3[PanelAt::Cover]);
        show(PanelsM3[PanelAt::Failed]);
        hide(PanelsM3[PanelAt::RuleBroken]);
    });
}

// --- scene validation ----------------------------------------------------------------------

std::vector<std::string> GamePlay_M3::validate(std::size_t bus_count,
                                               std::size_t level_count) const {
    // Problems are collected and not thrown, so one run lists them together; an empty result means
    // that these checks passed.
    std::vector<std::string> problems;
    for (const kit::ObjectArray* a : {&Players_M3, &Music_Complet, &HeadLights_Me})
        a->require(problems, bus_count);
    for (const kit::ObjectArray* a :
         {&Pos_StartM3, &Finish_Position, &Inst_Panel, &Levels_M3, &Traffic})
        a->require(problems, level_count);
    PanelsM3.require<PanelAt>(problems);
    Others_M3.require<OtherAt>(problems);
    Ins_Triger.require(problems, 5);
    Rules_PNG_M3.require<RulePngAt>(problems);
    L5_Follow_PNG.require(problems, 10);
    Cam_NUMBR_PNG.require(problems, 4);
    // Rejects a surplus as well: five images give one message here.
    if (Cam_NUMBR_PNG.size() != 4) problems.push_back("Cam_NUMBR_PNG needs exactly 4 images");
    for (std::size_t i = 0; i < Inst_Panel.size(); ++i) {
        const engine::Object* panel = Inst_Panel.at(i).get();
        // Delay_Inst() uses the animators of both the panel and its first child. child_count() is
        // tested before child(0), so an empty panel is reported and not indexed.
        if (panel && (!panel->get_component<engine::Animator>() || panel->child_count() == 0 ||
                      !panel->child(0).get_component<engine::Animator>())) {
            problems.push_back("Inst_Panel[" + std::to_string(i) +
                               "] needs an animator and a first child with its own");
        }
    }
    // The signals and the walkers, the entries between them.
    for (auto i = static_cast<int>(OtherAt::SignalOfLevel2And3);
         i <= static_cast<int>(OtherAt::SignalOfLevel4); ++i) {
        // The loop depends on the order of OtherAt: it covers entries 4 to 9, and an enumerator
        // inserted between the two signals would need an animator too.
        const auto entry = static_cast<OtherAt>(i);
        if (Others_M3.has(entry) && !Others_M3.at(entry)->get_component<engine::Animator>())
            problems.push_back("Others_M3[" + std::to_string(i) + "] needs an animator");
    }
    if (!Horn || !Bg_Music || !btn_Panel_Int_close)
        problems.push_back("an audio source is missing");
    // on_start() writes the cash total through this without a test of its own.
    if (!totalCoins) problems.push_back("totalCoins is missing");
    if (!dashboard) problems.push_back("the dashboard is missing");
    return problems;
}
