/*
 * Turns the bus's contacts with tagged volumes into timed sequences. on_trigger_enter looks for
 * the tag among the single routines and then in two tables, whose rows supply the objects and
 * times that finish and stop work through. The sequences switch objects of one shared Gameplay and
 * children of the bus between their waits, and a held bus is either released or left held for
 * gamecomlete. The gameplay reference has to be set before the first contact, because the
 * finishes, stops and fail zone dereference it untested.
 */
#include "game/second_campaign/gameplay_bus_triggers.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "game/common/game_events.h"
#include "game/services/cross_scene.h"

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

using Finish = GameplayBusTriggers::Finish;
using Stop = GameplayBusTriggers::Stop;

// Rows are filled by position, in the order of Finish's fields, and an empty optional skips its
// step. The length is the arrival plus the drop-off: 4 + 5 + 4 = 13 s with the walk away, 4 + 4 =
// 8 s without.
constexpr std::array<Finish, 4> kFinishes{{
    {"lv1", std::nullopt, DoorAt::Level0, SoundAt::Level0Music, true, std::nullopt},       // 13 s
    {"lv3", std::nullopt, std::nullopt, SoundAt::Music, false, std::nullopt},              // 8 s
    {"lv4", std::nullopt, std::nullopt, SoundAt::Music, false, AssetAt::Level3Shown},      // 8 s
    {"lv5", TrafficAt::Level4, DoorAt::Level4, SoundAt::Level4Music, true, std::nullopt},  // 13 s
}};

// The time held is before_boarding + boarding + kMessage: 4.5 + 4.0 + 1.5 = 10 s for "mid3", and 0
// + 3.0 + 1.5 = 4.5 s for "mid".
constexpr std::array<Stop, 3> kStops{{
    // held 4.5 s
    {"mid", PosmidAt::Mid, StopAt::Mid, std::nullopt, 0.0, 3.0, std::nullopt, std::nullopt,
     std::nullopt, false, false},
    // held 10 s
    {"mid3", PosmidAt::Mid3, StopAt::Mid3, AssetAt::Mid3Hold, 4.5, 4.0, SoundAt::Level4Music,
     SoundAt::Music, TrafficAt::Level2AfterMid3, true, false},
    // held 5.5 s
    {"mid4", PosmidAt::Mid4, StopAt::Mid4, AssetAt::Mid4Hold, 0.0, 4.0, std::nullopt,
     SoundAt::Music, std::nullopt, false, true},
}};

// kArrival is shared by finish and lv2, kMessage by stop and lion, so a change to either shifts
// the hold times of both users.
constexpr double kArrival = 4.0;
constexpr double kMessage = 1.5;

// Switches the Camera component alone; the holder stays active, and so does whatever else sits on
// it.
void set_camera(engine::Object& holder, bool on) {
    component_of<engine::Camera>(holder).set_enabled(on);
}

// The enum's value is the child's index, so the enumerators have to stay in the order of the
// children in the scene.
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
    // A volume has one tag, so the order of the tests is no order of precedence.
    if (other.object().compare_tag("lv2")) {
        // Its own id: a Skip stops it.
        camp_ = start_sequence(lv2(kit::ObjectRef(&other.object())));
        return;
    }
    // Both helpers report whether a tag matched, and a match ends the search. The stops come last,
    // so their answer is not needed.
    if (start_branch<T>(
            other,
            {{"fail", &T::fail}, {"chek", &T::checkpoint}, {"lion", &T::lion}, {"mid5", &T::mid5}}))
        return;
    if (start_row(other, kFinishes, &T::finish)) return;
    start_row(other, kStops, &T::stop);
}

// High drag brakes the body but leaves it simulated, unlike making it kinematic.
void GameplayBusTriggers::hold() {
    component_of<engine::RigidBody>(object()).set_drag(kHoldDrag);
}

// Sets a fixed value and does not restore an earlier one, so two holds in a row lose nothing.
void GameplayBusTriggers::release() {
    component_of<engine::RigidBody>(object()).set_drag(kDriveDrag);
}

// As with the checkpoints, BusChild's order has to match the order of the bus's children.
engine::Object& GameplayBusTriggers::bus_child(BusChild child) const {
    return object().child(static_cast<std::size_t>(child));
}

// Moves the bus found through level_no(), while hold() brakes the object this component sits on; a
// stop pins the bus at its pose only if the two are the same.
void GameplayBusTriggers::move_bus_to(Gameplay& g, Gameplay::PosmidAt hold) const {
    g.player[level_no()].transform().set_pose_from(g.posmid[hold].transform());
}

// First step of finish and lv2. The arrival panel it puts up is taken down later, by finish itself
// or by camp_begins.
void GameplayBusTriggers::arrive(Gameplay& g) {
    show(g.panles[PanelAt::Arrival]);
    // "You have arrived!" takes the objective's place at the top.
    hide(g.Asset[AssetAt::Level0Objective]);
    hold();
    hide(g.Asset[AssetAt::DrivingHud]);
    kit::game_event("level event: finish reached");
}

// Has nothing to wait for; the co_return makes it a coroutine so that it fits the same branch
// table as the others.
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
    // The volume may be destroyed during the wait, so the handle is tested again before the plain
    // reference m is used.
    if (marker) hide(checkpoint_child(m, CheckpointChild::PassEffect));
}

engine::Sequence GameplayBusTriggers::finish(kit::ObjectRef, const Finish& row) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    if (row.traffic_off) hide(g.trfic[*row.traffic_off]);
    // The row comes from the tag but the marker from level_no(), so a volume's tag has to suit the
    // level it stands in.
    hide(g.parking[level_no()]);
    if (row.door) switch_on_animator(g.door[*row.door]);
    hide(g.sound[row.music_off]);
    hide(g.panles[PanelAt::Arrival]);
    hide(bus_child(BusChild::DoorShut));
    show(bus_child(BusChild::DropOff));
    // Each branch hides the children it showed, so no drop-off figures are left when the level
    // ends.
    if (row.walks_away) {
        show(bus_child(BusChild::DropOffCrowd));
        co_await engine::wait(5.0);
        hide(bus_child(BusChild::DropOff));
        hide(bus_child(BusChild::DropOffCrowd));
        show(bus_child(BusChild::WalkingAway));
        co_await engine::wait(4.0);
        hide(bus_child(BusChild::WalkingAway));
    } else {
        co_await engine::wait(4.0);
        hide(bus_child(BusChild::DropOff));
    }
    if (row.shown_at_end) show(g.Asset[*row.shown_at_end]);
    g.gamecomlete();
}

engine::Sequence GameplayBusTriggers::stop(kit::ObjectRef, const Stop& row) {
    Gameplay& g = *gameplay;
    // Pose first, then drag, so that the bus is held at the stop and not where it touched the
    // volume.
    move_bus_to(g, row.pose);
    hold();
    if (row.hold_view) show(g.Asset[*row.hold_view]);
    hide(g.Asset[AssetAt::DrivingHud]);
    kit::game_event("level event: passenger stop");
    // A zero skips the wait altogether, so boarding starts in the same step as the hold.
    if (row.before_boarding > 0) co_await engine::wait(row.before_boarding);
    // One StopAt index serves both arrays, so entry n of standman and entry n of upman have to
    // belong to the same stop.
    hide(g.standman[row.passengers]);
    show(g.upman[row.passengers]);
    co_await engine::wait(row.boarding);
    hide(g.upman[row.passengers]);
    show(g.panles[PanelAt::Message]);
    co_await engine::wait(kMessage);
    hide(g.panles[PanelAt::Message]);
    show(g.Asset[AssetAt::DrivingHud]);
    if (row.hold_view) hide(g.Asset[*row.hold_view]);
    release();
    // What follows depends on the row: "mid" skips all five steps, "mid3" changes the music and
    // brings traffic and checkpoints, "mid4" turns Music on and puts the shut door back.
    if (row.music_off) hide(g.sound[*row.music_off]);
    if (row.music_on) show(g.sound[*row.music_on]);
    if (row.traffic_on) show(g.trfic[*row.traffic_on]);
    if (row.shows_checkpoints) show(g.chkpoint[level_no()]);
    if (row.door_shut_back) show(bus_child(BusChild::DoorShut));
    kit::game_event("level event: passengers aboard");
}

// A Skip may run this after the sequence already has, so it does nothing but hide, which can be
// repeated.
void GameplayBusTriggers::camp_begins(Gameplay& g) const {
    hide(g.parking[level_no()]);
    hide(g.sound[SoundAt::Music]);
    hide(g.panles[PanelAt::Arrival]);
}

// Reached from the end of lv2 or from a Skip at any point, so it hides both pictures whichever was
// up and turns on a camera that may already be on. The skip is withdrawn before gamecomlete, so it
// cannot end the level a second time.
void GameplayBusTriggers::camp_ends(Gameplay& g) {
    cross_scene::school_bus_camp_seen = true;
    g.withdraw_skip();
    hide(g.Asset[AssetAt::Level1Finish1]);
    hide(g.Asset[AssetAt::Level1Finish2]);
    set_camera(g.Asset[AssetAt::DrivingCamera], true);
    g.gamecomlete();
}

engine::Sequence GameplayBusTriggers::lv2(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    if (cross_scene::school_bus_camp_seen) {
        // The callback can run long after this point, so it keeps a Ref that it can test and not
        // the reference g. The sequence is stopped first; otherwise it would go on and reach
        // camp_ends again.
        g.offer_skip([this, ref = engine::Ref<Gameplay>(&g)] {
            stop_sequence(camp_);
            if (!ref) return;
            camp_begins(*ref);
            camp_ends(*ref);
        });
    }
    // The waits add up to 4 + 16.5 + 20 + 7 = 47.5 s.
    co_await engine::wait(kArrival);
    camp_begins(g);
    show(g.Asset[AssetAt::Level1Finish1]);
    set_camera(g.Asset[AssetAt::DrivingCamera], false);
    co_await engine::wait(16.5);
    hide(g.Asset[AssetAt::Level1Finish1]);
    show(g.Asset[AssetAt::Level1Finish2]);
    co_await engine::wait(20.0);
    hide(g.Asset[AssetAt::Level1Finish2]);
    show(g.Asset[AssetAt::Level1Finish3]);
    co_await engine::wait(7.0);  // 47.5 s
    camp_ends(g);
}

// Not a row of the stop table: no passengers board and the bus is not moved to a pose, so it is
// held where it touched the volume. The 9 s scene and the 1.5 s message make 10.5 s.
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

// Holds the bus where it is, as lion does, but leaves the music alone.
engine::Sequence GameplayBusTriggers::mid5(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    hold();
    show(g.Asset[AssetAt::Mid5Hold]);
    hide(g.Asset[AssetAt::DrivingHud]);
    kit::game_event("level event: children crossing");
    co_await engine::wait(6.0);
    // No wait follows, so the HUD, the view and the drag come back in one step.
    hide(g.panles[PanelAt::Message]);
    show(g.Asset[AssetAt::DrivingHud]);
    hide(g.Asset[AssetAt::Mid5Hold]);
    release();
    show(bus_child(BusChild::DoorShut));
}
