/*
 * Answers the bus's contacts in Mode 2 by tag, each with a coroutine that acts at once and, for
 * the longer ones, goes on through timed waits. The passenger stop and the finish take the bus
 * over: drag holds it, a pose picked by level places it, and the door's animator opens. The stop
 * then hands the bus back for driving, while the finish ends in the controller's completion. The
 * controller's current bus and level choose which scene objects are touched.
 */
#include "game/bus_levels/player_mode2.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/common/game_events.h"
#include "game/common/services.h"
#include "game/services/saved_keys.h"

using kit::component_of;
using kit::hide;
using kit::kDriveDrag;
using kit::kHoldDrag;
using kit::show;
using DataAt = GamePlayeBusssMOde2::DataAt;
using PanelAt = GamePlayeBusssMOde2::PanelAt;

namespace {

// An object without a box collider is passed over, so a trigger built from another shape stays
// armed.
void switch_off_collider(engine::Object& trigger) {
    if (auto* box = trigger.get_component<engine::BoxCollider>()) box->set_enabled(false);
}

void set_camera(engine::Object& holder, bool on) {
    component_of<engine::Camera>(holder).set_enabled(on);
}

engine::Animator& door(const GamePlayeBusssMOde2& g) {
    return component_of<engine::Animator>(g.Door_BusM2[g.bus_index()]);
}

}  // namespace

void PlayerMode2::on_start() {
    time().set_time_scale(1.0f);
}

// Tags are tested in this order; an object carries one tag, so at most one
// branch starts per contact.
void PlayerMode2::on_trigger_enter(engine::Collider& other) {
    start_branch<PlayerMode2>(other, {{"Car", &PlayerMode2::car},
                                      {"chek", &PlayerMode2::checkpoint},
                                      {"Finish", &PlayerMode2::finish},
                                      {"pas_UP", &PlayerMode2::passenger_stop}});
}

void PlayerMode2::on_trigger_exit(engine::Collider& other) {
    if (other.compare_tag("Car")) set_car_kinematic(other.object(), false);
}

// Has no wait, but is a coroutine so that it fits the same branch table as the timed sequences.
engine::Sequence PlayerMode2::car(kit::ObjectRef car) {
    set_car_kinematic(*car, true);
    co_return;
}

engine::Sequence PlayerMode2::checkpoint(kit::ObjectRef trigger) {
    engine::Object& effect = trigger->child(1);
    // No stored choice leaves the effect's sound as the scene set it.
    const int sounds = SavedKeys::All_Sounds.get(prefs());
    // Set before the effect is shown, so a sound that starts with it already obeys the choice.
    if (auto* ding = effect.get_component<engine::AudioSource>()) {
        if (sounds == SavedValues::AllSoundsOn) ding->set_enabled(true);
        if (sounds == SavedValues::AllSoundsOff) ding->set_enabled(false);
    }
    // With the collider off, the bus can roll back through without counting the checkpoint twice.
    switch_off_collider(*trigger);
    show(effect);
    hide(trigger->child(0));
    kit::game_event("level event: checkpoint");
    co_return;
}

engine::Sequence PlayerMode2::finish(kit::ObjectRef trigger) {
    GamePlayeBusssMOde2& g = *GamePlaysM2;
    engine::Object& bus = g.bus();
    const int level = g.level();
    g.Bg_Music->stop();
    hide(g.DataM2[DataAt::Objective]);
    kit::sound_manager().PlaymenuSoundoff();
    set_bus_drag(g, kHoldDrag);
    switch_off_collider(*trigger);
    hide(trigger->child(0));
    door(g).set_bool("open", true);
    // The passenger stop leaves this animator disabled after its door cycle, so the finish has to
    // enable it for the door to move.
    door(g).set_enabled(true);
    bus.transform().set_pose_from(g.Pos_playerFinish[level].transform());
    kit::game_event("level event: finish reached");

    // The waits add up (2 + 10 + 3 + 1.5 + 1 = 17.5 s), so changing one shifts every later step.
    co_await engine::wait(2.0);
    engine::Object& arrival = bus.child(1);
    show(arrival);
    show(arrival.child(static_cast<std::size_t>(level)));
    show(bus.child(0));
    hide(bus.child(3));

    co_await engine::wait(10.0);  // 12 s
    show(g.DataM2[DataAt::Delivered]);

    co_await engine::wait(3.0);  // 15 s
    g.Bg_Musci_For_ANim->play();
    show(*g.Before_Loading);
    kit::ads().hideAdmobTopBanner();

    co_await engine::wait(1.5);  // 16.5 s
    hide(*g.Before_Loading);
    kit::ads().showAdmobAdpativeBannerTop();
    kit::ads().showAdmobInterstitial();
    kit::sound_manager().PlaymenuSoundoff();
    set_camera(g.DataM2[DataAt::LevelCamera], true);

    co_await engine::wait(1.0);  // 17.5 s
    g.GameComplete_Mode2();
}

engine::Sequence PlayerMode2::passenger_stop(kit::ObjectRef trigger) {
    GamePlayeBusssMOde2& g = *GamePlaysM2;
    engine::Object& bus = g.bus();
    const int level = g.level();
    const auto n = static_cast<std::size_t>(level);
    hide(trigger->child(0));
    switch_off_collider(*trigger);
    hide(g.DataM2[DataAt::Objective]);
    set_bus_drag(g, kHoldDrag);
    show(g.Trigger_Point2[level]);
    bus.transform().set_pose_from(g.PosPlayerPassUP[level].transform());
    kit::game_event("level event: passenger stop");

    co_await engine::wait(1.0);
    door(g).set_bool("open", true);
    engine::Object& boarding = bus.child(4);
    show(boarding);
    // The level camera stays off from 1 s to 7 s, while the level's own child of the boarding
    // object is shown.
    set_camera(g.DataM2[DataAt::LevelCamera], false);
    show(boarding.child(n));
    hide(g.PassergerIDel[level]);

    co_await engine::wait(6.0);  // 7 s
    set_camera(g.DataM2[DataAt::LevelCamera], true);

    co_await engine::wait(1.0);  // 8 s
    show(*g.Before_Loading);
    // This second cover outlasts Before_Loading, which goes at 10 s, and stays until the bus is
    // released at 16 s.
    show(g.PanelsM2[PanelAt::StopCover]);
    kit::ads().hideAdmobTopBanner();

    co_await engine::wait(1.5);  // 9.5 s
    kit::ads().showAdmobInterstitial();

    co_await engine::wait(0.5);  // 10 s
    hide(*g.Before_Loading);

    co_await engine::wait(6.0);  // 16 s
    hide(g.PanelsM2[PanelAt::StopCover]);
    show(bus.child(3));
    hide(boarding);
    show(g.DataM2[DataAt::Objective]);
    set_bus_drag(g, kDriveDrag);
    // The animator gets 5 s to play the closing before it is disabled. "doorclose" is cleared
    // last, so it is not still set when the finish opens the door.
    door(g).set_bool("open", false);
    door(g).set_bool("doorclose", true);
    kit::game_event("level event: passengers aboard");

    co_await engine::wait(5.0);  // 21 s
    door(g).set_enabled(false);
    door(g).set_bool("doorclose", false);
}
