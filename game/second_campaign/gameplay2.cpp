/*
 * Runs one pick-up level from its first frame to the scene change. on_start shows the chosen level
 * and sets the bus at its start; after that the buttons and the bus's trigger handler call in.
 * Pause, the results and the leaving calls each take a guard before they touch a panel, then start
 * a sequence that swaps the panels once its wait is over. They share the panels, the bus's drag
 * and the game clock, so a guard has to be won before any of these change.
 */
#include "game/second_campaign/gameplay2.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/common/ad_break.h"
#include "game/common/game_events.h"
#include "game/common/player_gate.h"
#include "game/common/services.h"
#include "game/second_campaign/player_2.h"
#include "game/services/cross_scene.h"
#include "game/services/saved_keys.h"
#include "vehicle/waypoint_follower.h"

using kit::component_of;
using kit::hide;
using kit::show;

namespace {

// The first three are handed to kit::ad_break and the last two to engine::wait, so changing one
// moves when a panel or scene appears, not what the guards refuse.
constexpr double kPauseAfterInterstitial = 3.0;
constexpr double kFailAfterInterstitial = 3.0;
constexpr double kCompleteAfterInterstitial = 2.0;
constexpr double kVictorySeconds = 1.5;
constexpr double kLeavingWait = 5.0;

// level_no points at the variable that LevelSelection_2::LevelNo refers to, so the entry tapped on
// that list is the level on_start shows.
constexpr kit::LevelRules kPickUp{.story = "Pick-up",
                                  .level_no = &cross_scene::terrain_level,
                                  .home_scene = "main menu",
                                  .stores_control = true};

}  // namespace

Gameplay2::Gameplay2() : LevelController(kPickUp) {}

// False during level 0's introduction and during a pause, because both hide ui. The pointer is
// tested first since ui may be unset.
bool Gameplay2::driving() const {
    // The scene's controls are up before the level start hides them for level 0.
    return started_ && ui && ui->active_in_hierarchy();
}

// --- 1. start and introduction ---------------------------------------------------------

void Gameplay2::on_start() {
    time().set_time_scale(1.0f);
    const int L = level();
    started_ = true;
    show(levels[L]);
    kit::gate_player_input(bus(), *this);
    // Placed before it is shown, so a bus saved inactive becomes active already at its start pose.
    place_bus_at(start_Position[L]);
    show(bus());
    // Levels count from 0. On level 0 skip is up in place of ui until Delayl1cam changes them
    // over.
    if (L != 0) {
        show(*rcccam);
        hide(*skip);
    } else {
        show(*level1anim);
        hide(*ui);
        start_sequence(Delayl1cam());
        show(*skip);
    }
    kit::ads().hideAdmobBottomLeftBanner();
}

engine::Sequence Gameplay2::Delayl1cam() {
    // Kept as a point in game time, not as a countdown: started at 12 s, the introduction ends at
    // 42 s, and on_update works out the rest.
    intro_ends_at_ = time().time() + kIntroSeconds;
    co_await engine::wait(kIntroSeconds);
    // Cleared before the panels change, so that from here on neither on_update nor Skip touches
    // the countdown text.
    intro_ends_at_ = -1;
    if (controls_in) hide(controls_in->object());
    hide(*level1anim);
    show(*rcccam);
    show(*ui);
    hide(*skip);
}

// Only the picture: the controls wait for Delayl1cam. In a cut-scene it likewise
// only brings the driving camera back over the shot.
void Gameplay2::Skip() {
    hide(*level1anim);
    show(*rcccam);
    // The stamp is -1 outside the introduction, which keeps the countdown from appearing when Skip
    // is used in a cut-scene.
    if (controls_in && intro_ends_at_ >= 0) show(controls_in->object());
}

// Rewrites the countdown while its text is visible. The remainder is rounded up, so 11.2 s left
// reads 12, and it is clamped at 0 for a frame that falls after the stamp but before Delayl1cam
// has resumed.
void Gameplay2::on_update() {
    if (!controls_in || intro_ends_at_ < 0 || !controls_in->object().active_self()) return;
    const double left = std::max(0.0, intro_ends_at_ - time().time());
    controls_in->set_text("Controls in " + std::to_string(static_cast<int>(std::ceil(left))) +
                          " s");
}

// --- 2. pause ------------------------------------------------------------------------------

void Gameplay2::Pause() {
    // The result is tested first, so a pause refused for that reason has not claimed the
    // transition. Once claimed, it is held until PauseDelay gives it back.
    if (result_begun() || !begin_transition_unfreezing()) return;
    hide(*ui);
    set_bus_drag(kPauseDrag);
    start_sequence(PauseDelay());
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

// Giving the transition back last means that Resume, Restart and Home are refused until the pause
// panel is up.
engine::Sequence Gameplay2::PauseDelay() {
    return kit::ad_break(kPauseAfterInterstitial, [this] {
        hide(*Loading);
        show(*resume);
        end_transition();  // the pause panel's buttons start the next transition
    });
}

// Checks the transition without claiming one: nothing here waits, so a second tap merely applies
// the same settings again.
void Gameplay2::Resume() {
    if (transition_running()) return;  // Restart or Home is already on its way
    time().set_time_scale(1.0f);
    show(*ui);
    hide(*resume);
    // Whatever the drag was before the pause.
    set_bus_drag(kDriveDrag);
    kit::ads().hideAdmobBottomLeftBanner();
}

// --- 3. results ------------------------------------------------------------------------------

void Gameplay2::Fail() {
    // The first outcome wins; a Fail or Complete that comes later returns here before it changes
    // anything.
    if (!begin_result(kit::LevelResult::Failed)) return;
    hide(bus());
    time().set_time_scale(1.0f);
    show(*Loading);
    start_sequence(FailDelay());
    kit::ads().showAdMobRectangleBannerBottomLeft();
    kit::game_event("level event: left the road in " + story_level());
}

// Unlike PauseDelay it has no transition to give back, since Fail took the result guard alone.
engine::Sequence Gameplay2::FailDelay() {
    return kit::ad_break(kFailAfterInterstitial, [this] {
        hide(*Loading);
        show(*failed);
    });
}

// The unlock is set before CompDly starts, so it does not depend on the ad break or the victory
// picture running to their end.
void Gameplay2::Complete() {
    if (!begin_result(kit::LevelResult::Complete)) return;
    time().set_time_scale(1.0f);
    engine::log_line("Game_Leevl");
    // Shared with the Mode 1 list: completing level L here opens entry L of both.
    SavedKeys::UnlockLevel(level()).set(prefs(), SavedValues::Unlocked);
    show(*Loading);
    start_sequence(CompDly());
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

// Awaits the ad break and carries on here, with no callback, because a second wait follows: victy
// stands for 1.5 s before Complet replaces it.
engine::Sequence Gameplay2::CompDly() {
    co_await kit::ad_break(kCompleteAfterInterstitial, nullptr);
    hide(*Loading);
    show(*victy);
    co_await engine::wait(kVictorySeconds);
    show(*Complet);
    hide(*victy);
    kit::game_event("level complete: " + story_level());
}

// --- 4. leaving (no interstitial) ----------------------------------------------------------

void Gameplay2::Next() {
    if (!begin_transition_unfreezing()) return;
    hide(*Complet);
    // The test decides the log line alone; leave(Next) runs on the last level as well.
    if (!on_last_level())
        engine::log_line("................Not Going to else........................");
    leave(kit::Leave::Next);
}

void Gameplay2::Restart() {
    leave_after_wait(kit::Leave::Restart);
}

void Gameplay2::Home() {
    leave_after_wait(kit::Leave::Home);
}

// Restart and Home can be pressed on the complete, the failed or the pause panel, so all three are
// hidden without asking which one was up.
void Gameplay2::leave_after_wait(kit::Leave where) {
    if (!begin_transition_unfreezing()) return;
    hide(*Complet);
    hide(*failed);
    hide(*resume);
    start_sequence(where == kit::Leave::Restart ? RestrtDly() : HomeDly());
}

// The transition claimed by leave_after_wait stays claimed through these 5 s, so Pause, Resume and
// a second leaving button are refused meanwhile.
engine::Sequence Gameplay2::wait_then_leave(kit::Leave where) {
    co_await engine::wait(kLeavingWait);
    leave(where);
    if (where == kit::Leave::Restart) kit::ads().hideAdmobBottomLeftBanner();
}

engine::Sequence Gameplay2::RestrtDly() {
    return wait_then_leave(kit::Leave::Restart);
}

engine::Sequence Gameplay2::HomeDly() {
    return wait_then_leave(kit::Leave::Home);
}

// --- scene validation ----------------------------------------------------------------------------

std::vector<std::string> Gameplay2::validate(std::size_t level_count) const {
    // Problems are collected instead of stopping at the first, so one run lists them together; an
    // empty result means these checks found nothing.
    std::vector<std::string> problems;
    levels.require(problems, level_count);
    start_Position.require(problems, level_count);
    // Two entries per stop: 22 stops need 44, and the last stop, 21, uses 42 and 43.
    Pasengers.require(problems, std::size_t{2} * kStops);
    Player.require(problems, 1);
    pickpos.require(problems, kStops);
    parking.require(problems, std::size_t{2} * kStops);
    boxanim.require(problems, 6);
    anim.require(problems, 5);
    arrow.require<ArrowAt>(problems);
    for (std::size_t i = 0; i < Pasengers.size(); ++i) {
        // An unset entry is skipped here because there is no object to look for components on.
        const engine::Object* p = Pasengers.at(i).get();
        if (p && (!p->get_component<vehicle::WaypointFollower>() ||
                  !p->get_component<engine::Animator>()))
            problems.push_back("Pasengers[" + std::to_string(i) +
                               "] needs a path follower and an animator");
    }
    if (!Player.empty() && Player.at(0)) {
        engine::Object& bus = *Player.at(0);
        if (!bus.get_component<engine::RigidBody>())
            problems.push_back("Player[0] has no rigid body");
        if (!bus.get_component<Player_2>()) problems.push_back("Player[0] has no Player_2");
        // kDoorChild is an index, so the count has to be greater than it: an index of 3 would need
        // at least 4 children.
        if (bus.child_count() <= Player_2::kDoorChild)
            problems.push_back("Player[0] has no door child " +
                               std::to_string(Player_2::kDoorChild));
    }
    // References that must be set, paired with the names used in the messages. controls_in is left
    // out because it is optional and tested before each use.
    const struct {
        const char* name;
        const kit::ObjectRef* ref;
    } singles[] = {{"rcccam", &rcccam},   {"level1anim", &level1anim},
                   {"skip", &skip},       {"ui", &ui},
                   {"cam8", &cam8},       {"dropman2", &dropman2},
                   {"failed", &failed},   {"Complet", &Complet},
                   {"sound", &sound},     {"sound1", &sound1},
                   {"man", &man},         {"resume", &resume},
                   {"Loading", &Loading}, {"victy", &victy}};
    for (const auto& s : singles) {
        if (!*s.ref) problems.push_back(std::string(s.name) + " is not set");
    }
    if (!AS) problems.push_back("AS is not set");
    return problems;
}
