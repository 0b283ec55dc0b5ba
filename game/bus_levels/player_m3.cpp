/*
 * Runs the rule-driving levels from the bus's contacts: a tag picks a sequence that shows an
 * alert, runs a signal, judges a rule or ends the level. Judgements leave their verdicts in the
 * saved keys chek and chek_L5 and in the image numbers R1 to R4, and the finishes read these
 * later, so the checks must lie before the finish on the road. The flag ok links the finishes with
 * on_update, which draws the bus to its end position while it is set.
 */
#include "game/bus_levels/player_m3.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/common/game_events.h"
#include "game/services/saved_keys.h"
#include "vehicle/waypoint_follower.h"

using kit::component_of;
using kit::hide;
using kit::show;
using OtherAt = GamePlay_M3::OtherAt;
using PanelAt = GamePlay_M3::PanelAt;
using RulePngAt = GamePlay_M3::RulePngAt;

namespace {

constexpr double kAlertSeconds = 3.0;
constexpr double kRedSeconds = 6.0;
constexpr double kMessageSeconds = 1.5;
constexpr double kArriveSeconds = 1.0;
constexpr double kArriveSecondsLevel4 = 4.0;
constexpr double kBeforeResult = 3.0;
constexpr double kFinalMessageSeconds = 2.0;
constexpr double kSummarySeconds = 4.0;
constexpr float kDrawRate = 3.0f;  // share of the way to the finish point per second

// The animator's "signalon" bool is the only record of a red light here: signal() writes it
// through set_signal, and the two signal checks read it back.
bool signal_on(engine::Object& signal) {
    return component_of<engine::Animator>(signal).get_bool("signalon");
}
void set_signal(engine::Object& signal, bool red) {
    component_of<engine::Animator>(signal).set_bool("signalon", red);
}

// The bool drives the animation and the follower drives the movement, so both have to be switched
// on together.
void start_walking(engine::Object& pedestrian) {
    component_of<engine::Animator>(pedestrian).set_bool("walk", true);
    component_of<vehicle::WaypointFollower>(pedestrian).set_enabled(true);
}

}  // namespace

// Names that invoke() can call later. The string must match the one passed to invoke() in the two
// rule handlers.
const engine::InvokeTable& Player_M3::invocables() const {
    static const auto table =
        engine::InvokeTable::of<Player_M3>({{"Rless_PNG_False", &Player_M3::Rless_PNG_False}});
    return table;
}

void Player_M3::on_start() {
    png_icr = 0;
    // Clears the verdict of an earlier run; otherwise a rule broken then would fail level4_finish
    // now.
    SavedKeys::chek_L5.set(prefs(), SavedValues::NoRuleBroken);
}

// Tags in the order they are tested; an object carries one tag.
void Player_M3::on_trigger_enter(engine::Collider& other) {
    start_branch<Player_M3>(other,
                            {{"rule_Chek_L5Final", &Player_M3::final_rule_check},
                             {"triger_L5", &Player_M3::final_alert},
                             {"FinisL5", &Player_M3::level4_finish},
                             {"Finish", &Player_M3::finish},
                             {"fail", &Player_M3::fail_zone},
                             {"manwalkL4", &Player_M3::pedestrians},
                             {"trig_alretL4", &Player_M3::alert_level4},
                             {"trig_alretL3", &Player_M3::alert_level3},
                             {"trig_alret", &Player_M3::alert_right},
                             {"trig_alretLeft", &Player_M3::alert_left},
                             {"chek", &Player_M3::checkpoint},
                             {"signal", &Player_M3::signal},
                             {"rulechek3", &Player_M3::signal_check},
                             {"rulechek5", &Player_M3::level4_signal_check},
                             {"Rule_Chek", &Player_M3::right_turn_check},
                             {"Rule_ChekL2", &Player_M3::left_turn_check}},
                            /*switch_off_volume=*/true);
}

// --- drawing onto the finish point ------------------------------------------------------

void Player_M3::on_update() {
    // arrive() sets the flag and stop() clears it; outside that span the bus is left to its own
    // physics.
    if (!ok) return;
    GamePlay_M3& g = *GameM3;
    engine::Transform& bus = g.bus().transform();
    const engine::Transform& to = g.Finish_Position[g.level()].transform();
    // At 60 frames a second t is 3 / 60 = 0.05, so each frame closes a twentieth of the remaining
    // gap. After the 1 s arrival about 5% of the distance is left, and after 4 s practically none.
    const float t = kDrawRate * time().delta_time();
    // A frame longer than a third of a second would give t above 1, for example 1.5 at 0.5 s; the
    // clamp lands the bus on the point instead of beyond it.
    bus.set_position(engine::lerp(bus.position(), to.position(), std::clamp(t, 0.0f, 1.0f)));
    bus.set_rotation(engine::slerp(bus.rotation(), to.rotation(), t));
}

// First half of both finishes. The controls go and the hold drag comes on before ok is set, so
// neither the player nor leftover speed works against the draw in on_update.
void Player_M3::arrive(engine::Object& volume) {
    GamePlay_M3& g = *GameM3;
    hide(g.Others_M3[OtherAt::DrivingControls]);
    set_bus_drag(g, kit::kHoldDrag);
    hide(volume.child(0));
    ok = true;
    kit::game_event("level event: finish reached");
}

// Second half of both finishes, called after the arrival wait. Clearing ok ends the draw, and the
// bus stays where it has got to, which may be just short of the finish point.
void Player_M3::stop() {
    GamePlay_M3& g = *GameM3;
    component_of<engine::Camera>(g.Others_M3[OtherAt::LevelCamera]).set_enabled(false);
    show(g.bus().child(0));
    ok = false;
}

// --- the finishes ----------------------------------------------------------------------------

engine::Sequence Player_M3::level4_finish(kit::ObjectRef volume) {
    arrive(*volume);
    // Runs beside this sequence. The summary's 4 s equal the arrival wait here, so its verdict
    // goes as the result message comes, and the level ends about 7 s after contact.
    start_sequence(Delay_L5_Finish_PNG());
    co_await engine::wait(kArriveSecondsLevel4);
    stop();
    GamePlay_M3& g = *GameM3;
    // One broken rule is enough to fail, whatever was followed afterwards; with no rule broken the
    // level passes.
    if (SavedKeys::chek_L5.get(prefs()) == SavedValues::RuleBroken) {
        show(g.PanelsM3[PanelAt::RuleBroken]);
        co_await engine::wait(kBeforeResult);
        GameM3->Fail_GameM3();
    } else {
        show(g.Others_M3[OtherAt::LevelPassed]);
        co_await engine::wait(kBeforeResult);
        GameM3->GameComplete_Mode3();
    }
}

engine::Sequence Player_M3::finish(kit::ObjectRef volume) {
    arrive(*volume);
    co_await engine::wait(kArriveSeconds);
    stop();
    GamePlay_M3& g = *GameM3;
    // chek holds the latest verdict alone, because each judgement overwrites it, unlike chek_L5,
    // which keeps a broken rule.
    const int chek = SavedKeys::chek.get(prefs());
    if (chek == SavedValues::RuleFollowed) {
        show(g.Others_M3[OtherAt::LevelPassed]);
        co_await engine::wait(kBeforeResult);
        GameM3->GameComplete_Mode3();
    } else if (chek == SavedValues::RuleNotFollowed) {
        show(g.PanelsM3[PanelAt::RuleBroken]);
        co_await engine::wait(kBeforeResult);
        GameM3->Fail_GameM3();
    }
    // No rule was ever judged: the bus stands at the finish; pause and home still work.
}

engine::Sequence Player_M3::Delay_L5_Finish_PNG() {
    GamePlay_M3& g = *GameM3;
    // R1 to R4 index the summary images: a followed rule n takes image n - 1 and a broken one n +
    // 3. With the left indicator off, R2 is 5; with it on, 1.
    for (const int image : {R1, R2, R3, R4}) show(g.L5_Follow_PNG[image]);
    const bool broken = SavedKeys::chek_L5.get(prefs()) == SavedValues::RuleBroken;
    engine::Object& verdict =
        g.Others_M3[broken ? OtherAt::ARuleBroken : OtherAt::AllRulesFollowed];
    show(verdict);
    co_await engine::wait(kSummarySeconds);
    hide(verdict);
}

// Reads the verdict so far, so it belongs after the last check on the road. The message object is
// the one Delay_L5_Finish_PNG shows as its good verdict.
engine::Sequence Player_M3::final_rule_check(kit::ObjectRef /*volume*/) {
    if (SavedKeys::chek_L5.get(prefs()) != SavedValues::RuleBroken) {
        engine::Object& message = GameM3->Others_M3[OtherAt::AllRulesFollowed];
        show(message);
        co_await engine::wait(kFinalMessageSeconds);
        hide(message);
    } else {
        engine::log_line("ok");
    }
}

engine::Sequence Player_M3::fail_zone(kit::ObjectRef /*volume*/) {
    kit::game_event("level event: left the road");
    // Fails on contact, with no hold, message or wait before it.
    GameM3->Fail_GameM3();
    co_return;
}

void Player_M3::DelayFail() {
    GameM3->Fail_GameM3();
}

// --- alerts, pedestrians, checkpoints -----------------------------------------------------

engine::Sequence Player_M3::show_alert(int index) {
    // Index into Ins_Triger: 0 right turn, 1 left turn, 2 level 3, 3 level 4, 4 the final alert.
    engine::Object& alert = GameM3->Ins_Triger[index];
    show(alert);
    co_await engine::wait(kAlertSeconds);
    hide(alert);
}

// Not a coroutine itself: this and the four alerts below pass on show_alert's sequence for the
// dispatcher to run.
engine::Sequence Player_M3::final_alert(kit::ObjectRef /*volume*/) {
    return show_alert(4);
}
engine::Sequence Player_M3::alert_level4(kit::ObjectRef /*volume*/) {
    return show_alert(3);
}
engine::Sequence Player_M3::alert_level3(kit::ObjectRef /*volume*/) {
    return show_alert(2);
}
engine::Sequence Player_M3::alert_right(kit::ObjectRef /*volume*/) {
    return show_alert(0);
}
engine::Sequence Player_M3::alert_left(kit::ObjectRef /*volume*/) {
    return show_alert(1);
}

engine::Sequence Player_M3::pedestrians(kit::ObjectRef /*volume*/) {
    GamePlay_M3& g = *GameM3;
    // Levels are numbered from 0, and each of these two has its own pair of walkers. On other
    // levels the volume does nothing.
    if (g.level() == 3) {
        start_walking(g.Others_M3[OtherAt::Level3WalkerA]);
        start_walking(g.Others_M3[OtherAt::Level3WalkerB]);
    } else if (g.level() == 4) {
        start_walking(g.Others_M3[OtherAt::Level4WalkerA]);
        start_walking(g.Others_M3[OtherAt::Level4WalkerB]);
    }
    co_return;
}

engine::Sequence Player_M3::checkpoint(kit::ObjectRef volume) {
    show(volume->child(0));
    hide(volume->child(1));
    co_return;
}

// --- the signals -----------------------------------------------------------------------------

// The red light is a 6 s window from the moment the bus enters the volume; a
// signal check entered inside it finds "signalon" still true.
engine::Sequence Player_M3::signal(kit::ObjectRef /*volume*/) {
    const engine::Ref<GamePlay_M3> g = GameM3;
    const int n = g->level();
    // Levels 2 and 3 share one signal and lose the go sign while it is red; level 4 has its own
    // signal and touches no sign. On levels 0 and 1 the volume has no effect.
    if (n == 2 || n == 3) {
        hide(g->Others_M3[OtherAt::GoSign]);
        set_signal(g->Others_M3[OtherAt::SignalOfLevel2And3], true);
        kit::game_event("level event: signal red");
        co_await engine::wait(kRedSeconds);
        set_signal(g->Others_M3[OtherAt::SignalOfLevel2And3], false);
        show(g->Others_M3[OtherAt::GoSign]);
        kit::game_event("level event: signal green");
    }
    if (n == 4) {
        set_signal(g->Others_M3[OtherAt::SignalOfLevel4], true);
        kit::game_event("level event: signal red");
        co_await engine::wait(kRedSeconds);
        set_signal(g->Others_M3[OtherAt::SignalOfLevel4], false);
        kit::game_event("level event: signal green");
    }
}

engine::Sequence Player_M3::signal_check(kit::ObjectRef /*volume*/) {
    // The light is read once, on contact, and settles both summary rules. A bus that gets here 4 s
    // after entering the signal volume finds it red and breaks the rule; one that waits and
    // arrives after 7 s follows it.
    const bool red = signal_on(GameM3->Others_M3[OtherAt::SignalOfLevel2And3]);
    R3 = red ? 6 : 2;
    R4 = red ? 7 : 3;
    judge(!red, "the red light");
    co_return;
}

// Level 4's own signal. Its summary's rules 3 and 4 (waiting at the red light,
// letting the pedestrians cross) are judged here, as its signal check is this one.
engine::Sequence Player_M3::level4_signal_check(kit::ObjectRef /*volume*/) {
    const bool red = signal_on(GameM3->Others_M3[OtherAt::SignalOfLevel4]);
    R3 = red ? 6 : 2;
    R4 = red ? 7 : 3;
    judge(!red, "the red light");
    co_return;
}

// --- the indicators ----------------------------------------------------------------------------

engine::Sequence Player_M3::right_turn_check(kit::ObjectRef /*volume*/) {
    // The saved switch counts as it stands on contact, so the indicator must already be on when
    // the bus enters the volume.
    const bool on = SavedKeys::Right_Indicator.get(prefs()) == SavedValues::IndicatorOn;
    R1 = on ? 0 : 4;
    judge(on, "the right indicator");
    co_return;
}

engine::Sequence Player_M3::left_turn_check(kit::ObjectRef /*volume*/) {
    // Same test as for the right turn, but the result goes to R2, so the summary can show both
    // turns.
    const bool on = SavedKeys::Left_Indicator.get(prefs()) == SavedValues::IndicatorOn;
    R2 = on ? 1 : 5;
    judge(on, "the left indicator");
    co_return;
}

// --- judging ------------------------------------------------------------------------------------

int Player_M3::message_number() const {
    // Levels 0 to 3 use the message with their own number. Level 4 judges several rules, so its
    // messages go by png_icr, the number already taken down in this run: the first judgement shows
    // child 0, the second child 1.
    const int n = GameM3->level();
    return n <= 3 ? n : png_icr;
}

void Player_M3::judge(bool followed, const char* check) {
    kit::game_event(std::string("level event: rule ") + (followed ? "followed" : "broken") + " (" +
                    check + ")");
    if (followed) {
        On_RuleFollowed();
    } else {
        On_Rule_Not_Followed();
    }
}

void Player_M3::On_RuleFollowed() {
    GamePlay_M3& g = *GameM3;
    // chek_L5 is left alone here, so following a rule does not make up for one broken earlier.
    SavedKeys::chek.set(prefs(), SavedValues::RuleFollowed);
    show(g.Rules_PNG_M3[RulePngAt::FollowedMessages].child(
        static_cast<std::size_t>(message_number())));
    show(g.Rules_PNG_M3[RulePngAt::FollowedBadge]);
    invoke("Rless_PNG_False", kMessageSeconds);
}

void Player_M3::On_Rule_Not_Followed() {
    GamePlay_M3& g = *GameM3;
    SavedKeys::chek.set(prefs(), SavedValues::RuleNotFollowed);
    // Stays broken for the rest of the run; only on_start resets it in this class.
    SavedKeys::chek_L5.set(prefs(), SavedValues::RuleBroken);
    show(g.Rules_PNG_M3[RulePngAt::BrokenMessages].child(
        static_cast<std::size_t>(message_number())));
    show(g.Rules_PNG_M3[RulePngAt::BrokenBadge]);
    invoke("Rless_PNG_False", kMessageSeconds);
}

void Player_M3::Rless_PNG_False() {
    GamePlay_M3& g = *GameM3;
    // Must give the number used when the message was shown, which is why png_icr is raised only
    // after the hiding.
    const auto m = static_cast<std::size_t>(message_number());
    hide(g.Rules_PNG_M3[RulePngAt::FollowedMessages].child(m));
    // Both the followed and the broken message are hidden, so this one call serves either verdict
    // without knowing which it was.
    hide(g.Rules_PNG_M3[RulePngAt::BrokenMessages].child(m));
    hide(g.Rules_PNG_M3[RulePngAt::FollowedBadge]);
    hide(g.Rules_PNG_M3[RulePngAt::BrokenBadge]);
    // Has to agree with the level split in message_number(): the counter matters only where
    // messages go by it. On level 4 the next check should come after this call, 1.5 s from the
    // last, to get the next message.
    if (g.level() >= 4) {
        png_icr += 1;
        engine::log_line("PNg_Icr_Value = = " + std::to_string(png_icr));
    }
}
