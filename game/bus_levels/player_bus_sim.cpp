/*
 * Turns the bus's contacts into timed scenes: on_trigger_enter picks a sequence by tag, and that
 * sequence switches objects of the level controller GamePlays, waits in game time and switches
 * them back. The passenger stop and the toll plaza hide the driving controls and set the hold
 * drag, then restore both. The finish sets the same hold but never releases it, and ends by
 * handing over to GameCompleteBS().
 */
#include "game/bus_levels/player_bus_sim.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/common/ad_break.h"
#include "game/common/game_events.h"
#include "game/common/services.h"

using kit::component_of;
using kit::hide;
using kit::show;
using AssetAt = GamePlayeBusss::AssetAt;

void PlayerBusSim::on_start() {
    time().set_time_scale(1.0f);
}

// Tags are tested in this order; an object carries one tag, so at most one
// timed branch starts per contact. A toll plaza counts only when the bus drives
// through it along the road: sliding across its volume sideways is no crossing.
void PlayerBusSim::on_trigger_enter(engine::Collider& other) {
    if (other.compare_tag("toolplaza") && !crosses_along(other)) return;
    start_branch<PlayerBusSim>(other, {{"Car", &PlayerBusSim::car},
                                       {"Finish", &PlayerBusSim::finish},
                                       {"pas_UP", &PlayerBusSim::passenger_stop},
                                       {"toolplaza", &PlayerBusSim::toll_plaza},
                                       {"toolplazaahead", &PlayerBusSim::toll_plaza_ahead}});
}

void PlayerBusSim::on_trigger_exit(engine::Collider& other) {
    // Pairs with car(): a car is kinematic, so not pushed by the physics, from the time it enters
    // the bus's trigger until it leaves.
    if (other.compare_tag("Car")) set_car_kinematic(other.object(), false);
}

// Has nothing to wait for, but is still a sequence so that it fits the same tag table as the timed
// branches.
engine::Sequence PlayerBusSim::car(kit::ObjectRef car) {
    set_car_kinematic(*car, true);
    co_return;
}

engine::Sequence PlayerBusSim::finish(kit::ObjectRef trigger) {
    GamePlayeBusss& g = *GamePlays;
    engine::Object& bus = g.bus();
    hide(*trigger);  // it cannot fire again
    hide(g.AssetsBus[AssetAt::DrivingControls]);
    component_of<engine::Camera>(g.AssetsBus[AssetAt::LevelCamera]).set_enabled(false);
    set_bus_drag(g, kHoldDrag);
    show(bus.child(0));
    component_of<engine::Animator>(g.Door_Bus[g.bus_index()]).set_bool("open", true);
    kit::game_event("level event: finish reached");

    co_await engine::wait(1.0);
    show(bus.child(1));
    hide(bus.child(3));

    co_await engine::wait(7.0);  // 8 s
    show(bus.child(4));
    show(g.AssetsBus[AssetAt::Arrival]);
    g.Bg_Music_New->stop();
    kit::sound_manager().PlaymenuSoundoff();

    co_await engine::wait(4.0);  // 12 s
    // The cover goes up before the ad break and stays up until it is over, so the level is not
    // seen around the interstitial.
    show(*g.Before_Loading);
    kit::ads().hideAdmobTopBanner();

    co_await kit::ad_break(0.5, nullptr);  // 13.5 s the interstitial, 14 s the result
    // Nothing waits from here on, so the cover, the banner, the level camera and the result all
    // change in one step.
    hide(*g.Before_Loading);
    kit::ads().showAdmobAdpativeBannerTop();
    component_of<engine::Camera>(g.AssetsBus[AssetAt::LevelCamera]).set_enabled(true);
    g.GameCompleteBS();
}

engine::Sequence PlayerBusSim::passenger_stop(kit::ObjectRef trigger) {
    GamePlayeBusss& g = *GamePlays;
    const int level = g.level();
    hide(*trigger);
    hide(g.AssetsBus[AssetAt::DrivingControls]);
    // Puts the bus exactly on this level's stop pose, so the scene at the stop does not depend on
    // where or at what angle the bus entered the volume.
    g.bus().transform().set_pose_from(g.Pos_Bus_Pasngr_UP[level].transform());
    set_bus_drag(g, kHoldDrag);
    show(g.AssetsBus[AssetAt::AtTheStop]);
    component_of<engine::Animator>(g.Door_Bus[g.bus_index()]).set_enabled(true);
    kit::game_event("level event: passenger stop");

    co_await engine::wait(12.0);
    show(g.LevelsBus[level].child(0));
    show(g.AssetsBus[AssetAt::DrivingControls]);
    set_bus_drag(g, kDriveDrag);
    hide(g.AssetsBus[AssetAt::StopGroup].child(1));
    kit::game_event("level event: passengers aboard");
}

engine::Sequence PlayerBusSim::toll_plaza(kit::ObjectRef trigger) {
    GamePlayeBusss& g = *GamePlays;
    hide(g.AssetsBus[AssetAt::DrivingControls]);
    set_bus_drag(g, kHoldDrag);
    kit::game_event("level event: toll plaza");

    co_await engine::wait(1.0);
    show(g.AssetsBus[AssetAt::PlazaNotice]);
    component_of<engine::Animator>(g.AssetsBus[AssetAt::PlazaAnimator]).set_enabled(true);

    co_await engine::wait(1.3);  // 2.3 s
    hide(g.AssetsBus[AssetAt::PlazaNotice]);
    show(g.AssetsBus[AssetAt::DrivingControls]);
    set_bus_drag(g, kDriveDrag);
    // Unlike the finish and the stop, the plaza is switched off after the waits, 2.3 s after
    // contact, so the handle is tested in case the object has gone by then.
    if (trigger) hide(*trigger);
}

// Only a notice: drag and controls are left alone, so the bus drives on while it shows.
engine::Sequence PlayerBusSim::toll_plaza_ahead(kit::ObjectRef /*marker*/) {
    engine::Object& notice = GamePlays->AssetsBus[AssetAt::PlazaAhead];
    show(notice);
    co_await engine::wait(3.0);
    hide(notice);
}
