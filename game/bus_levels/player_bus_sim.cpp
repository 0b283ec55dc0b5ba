#include "game/bus_levels/player_bus_sim.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_levels/level_services.h"

namespace {

void make_kinematic(engine::Object& car, bool kinematic) {
    if (auto* body = car.get_component<engine::RigidBody>()) body->set_kinematic(kinematic);
}

}  // namespace

void PlayerBusSim::on_start() {
    time().set_time_scale(1.0f);
}

// Tags are tested in this order; an object carries one tag, so at most one
// timed branch starts per contact.
void PlayerBusSim::on_trigger_enter(engine::Collider& other) {
    engine::Object& o = other.object();
    const engine::Ref<engine::Object> ref(&o);
    if (o.compare_tag("Car")) {
        make_kinematic(o, true);
    } else if (o.compare_tag("Finish")) {
        start_sequence(finish(ref));
    } else if (o.compare_tag("pas_UP")) {
        start_sequence(passenger_stop(ref));
    } else if (o.compare_tag("toolplaza")) {
        start_sequence(toll_plaza(ref));
    } else if (o.compare_tag("toolplazaahead")) {
        start_sequence(toll_plaza_ahead());
    }
}

void PlayerBusSim::on_trigger_exit(engine::Collider& other) {
    if (other.compare_tag("Car")) make_kinematic(other.object(), false);
}

void PlayerBusSim::set_bus_drag(float drag) {
    component_of<engine::RigidBody>(GamePlays->bus()).set_drag(drag);
}

engine::Sequence PlayerBusSim::finish(engine::Ref<engine::Object> trigger) {
    GamePlayeBusss& g = *GamePlays;
    engine::Object& bus = g.bus();
    const int b = Garage::_index;
    hide(*trigger);  // it cannot fire again
    hide(element(g.AssetsBus, "AssetsBus", 6));
    component_of<engine::Camera>(element(g.AssetsBus, "AssetsBus", 8)).set_enabled(false);
    set_bus_drag(kHoldDrag);
    show(bus.child(0));
    component_of<engine::Animator>(element(g.Door_Bus, "Door_Bus", b)).set_bool("open", true);
    engine::log_line("level event: finish reached");

    co_await engine::wait(1.0);
    show(bus.child(1));
    hide(bus.child(3));

    co_await engine::wait(7.0);  // 8 s
    show(bus.child(4));
    show(element(g.AssetsBus, "AssetsBus", 7));
    g.Bg_Music_New->stop();
    if (SoundManager* sm = sound_manager()) sm->PlaymenuSoundoff();

    co_await engine::wait(4.0);  // 12 s
    show(*g.Before_Loading);
    if (AdsManager* a = ads()) a->hideAdmobTopBanner();

    co_await engine::wait(1.5);  // 13.5 s
    if (AdsManager* a = ads()) a->showAdmobInterstitial();

    co_await engine::wait(0.5);  // 14 s
    hide(*g.Before_Loading);
    if (AdsManager* a = ads()) a->showAdmobAdpativeBannerTop();
    component_of<engine::Camera>(element(g.AssetsBus, "AssetsBus", 8)).set_enabled(true);
    g.GameCompleteBS();
}

engine::Sequence PlayerBusSim::passenger_stop(engine::Ref<engine::Object> trigger) {
    GamePlayeBusss& g = *GamePlays;
    const int level = LevelSelectionBusSimu::LevelNo;
    hide(*trigger);
    hide(element(g.AssetsBus, "AssetsBus", 6));
    g.bus().transform().set_pose_from(
        element(g.Pos_Bus_Pasngr_UP, "Pos_Bus_Pasngr_UP", level).transform());
    set_bus_drag(kHoldDrag);
    show(element(g.AssetsBus, "AssetsBus", 1));
    component_of<engine::Animator>(element(g.Door_Bus, "Door_Bus", Garage::_index))
        .set_enabled(true);
    engine::log_line("level event: passenger stop");

    co_await engine::wait(12.0);
    show(element(g.LevelsBus, "LevelsBus", level).child(0));
    show(element(g.AssetsBus, "AssetsBus", 6));
    set_bus_drag(kDriveDrag);
    hide(element(g.AssetsBus, "AssetsBus", 0).child(1));
    engine::log_line("level event: passengers aboard");
}

engine::Sequence PlayerBusSim::toll_plaza(engine::Ref<engine::Object> trigger) {
    GamePlayeBusss& g = *GamePlays;
    hide(element(g.AssetsBus, "AssetsBus", 6));
    set_bus_drag(kHoldDrag);
    engine::log_line("level event: toll plaza");

    co_await engine::wait(1.0);
    show(element(g.AssetsBus, "AssetsBus", 4));
    component_of<engine::Animator>(element(g.AssetsBus, "AssetsBus", 5)).set_enabled(true);

    co_await engine::wait(1.3);  // 2.3 s
    hide(element(g.AssetsBus, "AssetsBus", 4));
    show(element(g.AssetsBus, "AssetsBus", 6));
    set_bus_drag(kDriveDrag);
    if (trigger) hide(*trigger);
}

engine::Sequence PlayerBusSim::toll_plaza_ahead() {
    engine::Object& notice = element(GamePlays->AssetsBus, "AssetsBus", 3);
    show(notice);
    co_await engine::wait(3.0);
    hide(notice);
}
