/*
 * Turns each tagged contact into a timed sequence on the bus: on_trigger_enter picks the routine
 * by tag, and the routine switches objects on and off between its waits. The routines pass nothing
 * to one another; what they change lives in the Gameplay arrays, on the bus's children and in its
 * drag. Stops and crossings end in release(), while finishes go through arrive() and end in
 * gamecomlete() with the drag still on. The second counts beside the waits are measured from the
 * contact, so changing one wait shifts every later step.
 */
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

namespace {

// The first part of each finish's timeline, waited right after arrive(): "lv1" runs 4 + 5 + 4 = 13
// s.
constexpr double kArrival = 4.0;
// How long panles[3] stays up before the bus is given back; "mid" runs 3 + 1.5 = 4.5 s.
constexpr double kMessage = 1.5;

void set_camera(engine::Object& holder, bool on) {
    component_of<engine::Camera>(holder).set_enabled(on);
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
    // Each row pairs a tag with a routine that receives the touched object; only the checkpoint
    // uses it, the others work from the level's arrays.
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

// Only the drag changes, so release() has a single value to put back.
void GameplayBusTriggers::hold() {
    component_of<engine::RigidBody>(object()).set_drag(kHoldDrag);
}

void GameplayBusTriggers::release() {
    component_of<engine::RigidBody>(object()).set_drag(kDriveDrag);
}

engine::Object& GameplayBusTriggers::bus_child(int index) const {
    return object().child(static_cast<std::size_t>(index));
}

// Writes the pose but no velocity, which is why the callers hold the bus straight after. The bus
// moved is player[level_no()], whereas hold() and release() act on this component's own object, so
// the level number must name this very bus.
void GameplayBusTriggers::move_bus_to(Gameplay& g, int posmid_index) const {
    engine::Object& bus = g.player[level_no()];
    const engine::Transform& pose = g.posmid[posmid_index].transform();
    bus.transform().set_position(pose.position());
    bus.transform().set_rotation(pose.rotation());
}

// Asset[1] stays off from here: no finish shows it again, unlike the stops, which restore it when
// they release the bus.
void GameplayBusTriggers::arrive(Gameplay& g) {
    show(g.panles[0]);
    hold();
    hide(g.Asset[1]);
    kit::game_event("level event: finish reached");
}

// Has no wait, but is a sequence so that it fits the same tag table; the subclass decides what
// failing means.
engine::Sequence GameplayBusTriggers::fail(kit::ObjectRef /*zone*/) {
    fail_zone(*gameplay);
    co_return;
}

engine::Sequence GameplayBusTriggers::checkpoint(kit::ObjectRef marker) {
    engine::Object& m = *marker;
    component_of<engine::BoxCollider>(m).set_enabled(false);
    hide(m.child(0));
    show(m.child(1));
    hide(m.child(2));
    kit::game_event("level event: checkpoint");
    co_await engine::wait(2.0);
    // The object may be gone after the 2 s wait, so the handle is tested again; the plain
    // reference m could not tell.
    if (marker) hide(m.child(1));
}

// Children 1 and 2 show from 4 s to 9 s and child 3 from 9 s to 13 s, each step hiding the one
// before it.
engine::Sequence GameplayBusTriggers::lv1(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    hide(g.parking[level_no()]);
    switch_on_animator(g.door[0]);
    hide(g.sound[0]);
    hide(g.panles[0]);
    hide(bus_child(0));
    show(bus_child(1));
    show(bus_child(2));
    co_await engine::wait(5.0);
    hide(bus_child(1));
    hide(bus_child(2));
    show(bus_child(3));
    co_await engine::wait(4.0);  // 13 s
    hide(bus_child(3));
    g.gamecomlete();
}

// The waiting figures give way to the boarding ones at once; these show for 3 s, then the message
// for 1.5 s, and only then is the bus released.
engine::Sequence GameplayBusTriggers::mid(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    move_bus_to(g, 1);
    hold();
    hide(g.standman[0]);
    show(g.upman[0]);
    hide(g.Asset[1]);
    kit::game_event("level event: passenger stop");
    co_await engine::wait(3.0);
    hide(g.upman[0]);
    show(g.panles[3]);
    co_await engine::wait(kMessage);  // 4.5 s
    hide(g.panles[3]);
    release();
    show(g.Asset[1]);
    kit::game_event("level event: passengers aboard");
}

engine::Sequence GameplayBusTriggers::lv2(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    hide(g.parking[level_no()]);
    hide(g.sound[1]);
    hide(g.panles[0]);
    show(g.Asset[3]);
    // Only the camera component goes off, not its object, and it must come back on before
    // gamecomlete().
    set_camera(g.Asset[0], false);
    co_await engine::wait(16.5);
    hide(g.Asset[3]);
    show(g.Asset[4]);
    co_await engine::wait(20.0);
    hide(g.Asset[4]);
    show(g.Asset[5]);
    co_await engine::wait(7.0);  // 47.5 s
    set_camera(g.Asset[0], true);
    g.gamecomlete();
}

// Unlike "mid", the waiting figures stay for the first 4.5 s and the boarding ones follow for 4 s;
// with the message that makes 10 s. The traffic and this level's checkpoints appear only once the
// bus is released.
engine::Sequence GameplayBusTriggers::mid3(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    move_bus_to(g, 2);
    hold();
    show(g.Asset[6]);
    hide(g.Asset[1]);
    kit::game_event("level event: passenger stop");
    co_await engine::wait(4.5);
    hide(g.standman[1]);
    show(g.upman[1]);
    co_await engine::wait(4.0);
    hide(g.upman[1]);
    show(g.panles[3]);
    co_await engine::wait(kMessage);  // 10 s
    hide(g.panles[3]);
    show(g.Asset[1]);
    hide(g.Asset[6]);
    release();
    hide(g.sound[2]);
    show(g.sound[1]);
    show(g.trfic[2]);
    show(g.chkpoint[level_no()]);
    kit::game_event("level event: passengers aboard");
}

// The bus is held where it made contact, with no move to a posmid pose. sound[1] is silent for the
// whole crossing, 9 + 1.5 = 10.5 s.
engine::Sequence GameplayBusTriggers::lion(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    hold();
    show(g.Asset[7]);
    hide(g.sound[1]);
    hide(g.Asset[1]);
    kit::game_event("level event: a lion crosses");
    co_await engine::wait(9.0);
    show(g.panles[3]);
    co_await engine::wait(kMessage);  // 10.5 s
    hide(g.panles[3]);
    hide(g.Asset[7]);
    show(g.Asset[1]);
    release();
    show(g.sound[1]);
}

engine::Sequence GameplayBusTriggers::lv3(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    hide(g.parking[level_no()]);
    hide(g.sound[1]);
    hide(g.panles[0]);
    hide(bus_child(0));
    show(bus_child(1));
    co_await engine::wait(4.0);  // 8 s
    hide(bus_child(1));
    g.gamecomlete();
}

// Figures are swapped at the contact, as in "mid", but Asset[8] stays up through the message too,
// until 4 + 1.5 = 5.5 s.
engine::Sequence GameplayBusTriggers::mid4(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    move_bus_to(g, 3);
    hold();
    show(g.Asset[8]);
    hide(g.Asset[1]);
    hide(g.standman[2]);
    show(g.upman[2]);
    kit::game_event("level event: passenger stop");
    co_await engine::wait(4.0);
    hide(g.upman[2]);
    show(g.panles[3]);
    co_await engine::wait(kMessage);  // 5.5 s
    hide(g.panles[3]);
    show(g.Asset[1]);
    hide(g.Asset[8]);
    release();
    show(g.sound[1]);
    show(bus_child(0));
    kit::game_event("level event: passengers aboard");
}

// Follows the same steps as "lv3", then shows Asset[10] just before completing and leaves it on.
engine::Sequence GameplayBusTriggers::lv4(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    hide(g.parking[level_no()]);
    hide(g.sound[1]);
    hide(g.panles[0]);
    hide(bus_child(0));
    show(bus_child(1));
    co_await engine::wait(4.0);  // 8 s
    hide(bus_child(1));
    show(g.Asset[10]);
    g.gamecomlete();
}

engine::Sequence GameplayBusTriggers::mid5(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    hold();
    show(g.Asset[11]);
    hide(g.Asset[1]);
    kit::game_event("level event: children crossing");
    co_await engine::wait(6.0);
    hide(g.panles[3]);
    show(g.Asset[1]);
    hide(g.Asset[11]);
    release();
    show(bus_child(0));
}

// Has the timeline of "lv1" with its own door and sound, and also removes trfic[3] once the
// arrival wait is over.
engine::Sequence GameplayBusTriggers::lv5(kit::ObjectRef) {
    Gameplay& g = *gameplay;
    arrive(g);
    co_await engine::wait(kArrival);
    hide(g.trfic[3]);
    hide(g.parking[level_no()]);
    switch_on_animator(g.door[2]);
    hide(g.sound[2]);
    hide(g.panles[0]);
    hide(bus_child(0));
    show(bus_child(1));
    show(bus_child(2));
    co_await engine::wait(5.0);
    hide(bus_child(1));
    hide(bus_child(2));
    show(bus_child(3));
    co_await engine::wait(4.0);  // 13 s
    hide(bus_child(3));
    g.gamecomlete();
}
