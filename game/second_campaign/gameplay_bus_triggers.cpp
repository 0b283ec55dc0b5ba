#include "game/second_campaign/gameplay_bus_triggers.h"

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "game/common/game_events.h"

using kit::component_of;
using kit::hide;
using kit::show;
using AssetAt = Gameplay::AssetAt;
using BusChild = GameplayBusTriggers::BusChild;
using CheckpointChild = GameplayBusTriggers::CheckpointChild;
using DoorAt = Gameplay::DoorAt;
using PanelAt = Gameplay::PanelAt;
using PosmidAt = Gameplay::PosmidAt;
using SoundAt = Gameplay::SoundAt;
using StopAt = Gameplay::StopAt;
using TrafficAt = Gameplay::TrafficAt;

namespace {

constexpr double kArrival = 4.0;
constexpr double kMessage = 1.5;

void set_camera(engine::Object& holder, bool on) {
    component_of<engine::Camera>(holder).set_enabled(on);
}

engine::Object& checkpoint_child(engine::Object& marker, GameplayBusTriggers::CheckpointChild c) {
    return marker.child(static_cast<std::size_t>(c));
}

void switch_on_animator(engine::Object& o) {
    component_of<engine::Animator>(o).set_enabled(true);
}

}  // namespace

void GameplayBusTriggers::on_start() {
    time().set_time_scale(1.0f);
}

void GameplayBusTriggers::on_trigger_enter(engine::Collider& other) {
    using T = GameplayBusTriggers;
    start_branch<T>(other, {{"fail", &T::fail},
                            {"chek", &T::checkpoint},
                            {"lv1", &T::lv1},
                            {"mid", &T::mid},
                            {"lv2", &T::lv2},
                            {"mid3", &T::mid3},
                            {"lion", &T::lion},
                            {"lv3", &T::lv3},
                            {"mid4", &T::mid4},
                            {"lv4", &T::lv4},
                            {"mid5", &T::mid5},
                            {"lv5", &T::lv5}});
}

void GameplayBusTriggers::hold() {
    component_of<engine::RigidBody>(object()).set_drag(kHoldDrag);
}

void GameplayBusTriggers::release() {
    component_of<engine::RigidBody>(object()).set_drag(kDriveDrag);
}

engine::Object& GameplayBusTriggers::bus_child(BusChild child) const {
    return object().child(static_cast<std::size_t>(child));
}

void GameplayBusTriggers::move_bus_to(Gameplay& g, Gameplay::PosmidAt hold) const {
    g.player[level_no()].transform().set_pose_from(g.posmid[hold].transform());
}

void GameplayBusTriggers::arrive(Gameplay& g) {
    show(g.panles[PanelAt::Arrival]);
    hold();
    hide(g.Asset[AssetAt::DrivingHud]);
    kit::game_event("level event: finish reached");
}

engine::Sequence GameplayBusTriggers::fail(kit::ObjectRef /*zone*/) {
    fail_zone(*gameplay);
    co_return;
}

engine::Sequence GameplayBusTriggers::checkpoint(kit::ObjectRef marker) {
    engine::Object& m = *marker;
    component_of<engine::BoxCollider>(m).set_enabled(false);
    hide(checkpoint_child(m, CheckpointChild::Arch));
    show(checkpoint_child(m, CheckpointChild::PassEffect));
    hide(checkpoint_child(m, CheckpointChild::FloatingMarker));
    kit::game_event("level event: checkpoint");
    co_await engine::wait(2.0);
    if (marker) hide(checkpoint_child(m, CheckpointChild::PassEffect));
}

engine::Sequence GameplayBusTriggers::lv1(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    hide(g.parking[level_no()]);
    switch_on_animator(g.door[DoorAt::Level0]);
    hide(g.sound[SoundAt::Level0Music]);
    hide(g.panles[PanelAt::Arrival]);
    hide(bus_child(BusChild::DoorShut));
    show(bus_child(BusChild::DropOff));
    show(bus_child(BusChild::DropOffCrowd));
    co_await engine::wait(5.0);
    hide(bus_child(BusChild::DropOff));
    hide(bus_child(BusChild::DropOffCrowd));
    show(bus_child(BusChild::WalkingAway));
    co_await engine::wait(4.0);  // 13 s
    hide(bus_child(BusChild::WalkingAway));
    g.gamecomlete();
}

engine::Sequence GameplayBusTriggers::mid(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    move_bus_to(g, PosmidAt::Mid);
    hold();
    hide(g.standman[StopAt::Mid]);
    show(g.upman[StopAt::Mid]);
    hide(g.Asset[AssetAt::DrivingHud]);
    kit::game_event("level event: passenger stop");
    co_await engine::wait(3.0);
    hide(g.upman[StopAt::Mid]);
    show(g.panles[PanelAt::Message]);
    co_await engine::wait(kMessage);  // 4.5 s
    hide(g.panles[PanelAt::Message]);
    release();
    show(g.Asset[AssetAt::DrivingHud]);
    kit::game_event("level event: passengers aboard");
}

engine::Sequence GameplayBusTriggers::lv2(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    hide(g.parking[level_no()]);
    hide(g.sound[SoundAt::Music]);
    hide(g.panles[PanelAt::Arrival]);
    show(g.Asset[AssetAt::Level1Finish1]);
    set_camera(g.Asset[AssetAt::DrivingCamera], false);
    co_await engine::wait(16.5);
    hide(g.Asset[AssetAt::Level1Finish1]);
    show(g.Asset[AssetAt::Level1Finish2]);
    co_await engine::wait(20.0);
    hide(g.Asset[AssetAt::Level1Finish2]);
    show(g.Asset[AssetAt::Level1Finish3]);
    co_await engine::wait(7.0);  // 47.5 s
    set_camera(g.Asset[AssetAt::DrivingCamera], true);
    g.gamecomlete();
}

engine::Sequence GameplayBusTriggers::mid3(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    move_bus_to(g, PosmidAt::Mid3);
    hold();
    show(g.Asset[AssetAt::Mid3Hold]);
    hide(g.Asset[AssetAt::DrivingHud]);
    kit::game_event("level event: passenger stop");
    co_await engine::wait(4.5);
    hide(g.standman[StopAt::Mid3]);
    show(g.upman[StopAt::Mid3]);
    co_await engine::wait(4.0);
    hide(g.upman[StopAt::Mid3]);
    show(g.panles[PanelAt::Message]);
    co_await engine::wait(kMessage);  // 10 s
    hide(g.panles[PanelAt::Message]);
    show(g.Asset[AssetAt::DrivingHud]);
    hide(g.Asset[AssetAt::Mid3Hold]);
    release();
    hide(g.sound[SoundAt::Level4Music]);
    show(g.sound[SoundAt::Music]);
    show(g.trfic[TrafficAt::Level2AfterMid3]);
    show(g.chkpoint[level_no()]);
    kit::game_event("level event: passengers aboard");
}

engine::Sequence GameplayBusTriggers::lion(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    hold();
    show(g.Asset[AssetAt::LionScene]);
    hide(g.sound[SoundAt::Music]);
    hide(g.Asset[AssetAt::DrivingHud]);
    kit::game_event("level event: a lion crosses");
    co_await engine::wait(9.0);
    show(g.panles[PanelAt::Message]);
    co_await engine::wait(kMessage);  // 10.5 s
    hide(g.panles[PanelAt::Message]);
    hide(g.Asset[AssetAt::LionScene]);
    show(g.Asset[AssetAt::DrivingHud]);
    release();
    show(g.sound[SoundAt::Music]);
}

engine::Sequence GameplayBusTriggers::lv3(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    hide(g.parking[level_no()]);
    hide(g.sound[SoundAt::Music]);
    hide(g.panles[PanelAt::Arrival]);
    hide(bus_child(BusChild::DoorShut));
    show(bus_child(BusChild::DropOff));
    co_await engine::wait(4.0);  // 8 s
    hide(bus_child(BusChild::DropOff));
    g.gamecomlete();
}

engine::Sequence GameplayBusTriggers::mid4(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    move_bus_to(g, PosmidAt::Mid4);
    hold();
    show(g.Asset[AssetAt::Mid4Hold]);
    hide(g.Asset[AssetAt::DrivingHud]);
    hide(g.standman[StopAt::Mid4]);
    show(g.upman[StopAt::Mid4]);
    kit::game_event("level event: passenger stop");
    co_await engine::wait(4.0);
    hide(g.upman[StopAt::Mid4]);
    show(g.panles[PanelAt::Message]);
    co_await engine::wait(kMessage);  // 5.5 s
    hide(g.panles[PanelAt::Message]);
    show(g.Asset[AssetAt::DrivingHud]);
    hide(g.Asset[AssetAt::Mid4Hold]);
    release();
    show(g.sound[SoundAt::Music]);
    show(bus_child(BusChild::DoorShut));
    kit::game_event("level event: passengers aboard");
}

engine::Sequence GameplayBusTriggers::lv4(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    hide(g.parking[level_no()]);
    hide(g.sound[SoundAt::Music]);
    hide(g.panles[PanelAt::Arrival]);
    hide(bus_child(BusChild::DoorShut));
    show(bus_child(BusChild::DropOff));
    co_await engine::wait(4.0);  // 8 s
    hide(bus_child(BusChild::DropOff));
    show(g.Asset[AssetAt::Level3Shown]);
    g.gamecomlete();
}

engine::Sequence GameplayBusTriggers::mid5(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    hold();
    show(g.Asset[AssetAt::Mid5Hold]);
    hide(g.Asset[AssetAt::DrivingHud]);
    kit::game_event("level event: children crossing");
    co_await engine::wait(6.0);
    hide(g.panles[PanelAt::Message]);
    show(g.Asset[AssetAt::DrivingHud]);
    hide(g.Asset[AssetAt::Mid5Hold]);
    release();
    show(bus_child(BusChild::DoorShut));
}

engine::Sequence GameplayBusTriggers::lv5(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    hide(g.trfic[TrafficAt::Level4]);
    hide(g.parking[level_no()]);
    switch_on_animator(g.door[DoorAt::Level4]);
    hide(g.sound[SoundAt::Level4Music]);
    hide(g.panles[PanelAt::Arrival]);
    hide(bus_child(BusChild::DoorShut));
    show(bus_child(BusChild::DropOff));
    show(bus_child(BusChild::DropOffCrowd));
    co_await engine::wait(5.0);
    hide(bus_child(BusChild::DropOff));
    hide(bus_child(BusChild::DropOffCrowd));
    show(bus_child(BusChild::WalkingAway));
    co_await engine::wait(4.0);  // 13 s
    hide(bus_child(BusChild::WalkingAway));
    g.gamecomlete();
}
