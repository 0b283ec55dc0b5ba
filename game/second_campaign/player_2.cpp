/*
 * Turns the bus's trigger contacts into timed sequences that switch cameras, controls, markers and
 * passengers. A contact is looked up by tag, and the matching table row tells one shared routine
 * which objects to use and how long to wait. The routines share the scene objects held by the
 * Gameplay2 controller and the drag of the bus's body, so each one that takes the camera, controls
 * or drag must give them back unless the level ends there. Ending stops hand over to Delaybus,
 * which reports completion.
 */
#include "game/second_campaign/player_2.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/time.h"
#include "game/common/game_events.h"
#include "game/services/cross_scene.h"
#include "vehicle/waypoint_follower.h"

using kit::component_of;
using kit::hide;
using kit::show;

namespace {

constexpr double kBoardingSeated = 5.0;   // "1level": until the passengers sit
constexpr double kBoardingFire = 3.0;     // then until the celebration
constexpr double kPickUpSeated = 6.0;     // a pick-up: until the passengers sit
constexpr double kPickUpRelease = 1.0;    // then until the bus is given back
constexpr double kLeavingSeconds = 7.0;   // a drop-off, while the passengers get off
constexpr double kDoorCloses = 2.0;       // a final drop-off: door shut to Delaybus
constexpr double kDelaybusSeconds = 4.0;  // the celebration before Complete

}  // namespace

void Player_2::on_start() {
    // This slight drag lasts only until the first cut-scene or stop: their release sets 0, not 0.1
    // again.
    if (cross_scene::terrain_level == 0) drag(kLevel0Drag);  // LevelSelection_2::LevelNo
}

void Player_2::on_trigger_enter(engine::Collider& other) {
    using T = Player_2;
    // Each helper reports whether it took the contact, so one contact starts at most one sequence.
    if (start_branch<T>(other, {{"failed", &T::fail}})) return;
    if (start_row(other, kCutScenes, &T::cut_scene)) return;
    start_row(other, kStops, &T::stop);
}

// --- recurring steps -----------------------------------------------------------------

void Player_2::walk(int passenger) const {
    // Both switches are needed: PassengerGait moves the legs only while the follower is enabled
    // and Manwalk is set.
    engine::Object& p = game->Pasengers[passenger];
    component_of<vehicle::WaypointFollower>(p).set_enabled(true);
    component_of<engine::Animator>(p).set_bool("Manwalk", true);
}

void Player_2::door(bool open) {
    // The door is found by child index alone, so reordering the bus's children in the scene would
    // make this reach another object.
    engine::Object* o = &object().child(kDoorChild);
    for (int i = 0; i < kDoorDepth; ++i) o = &o->child(0);
    component_of<engine::Animator>(*o).set_bool("Dooropner", open);
}

void Player_2::move_to_pose(int pose) const {
    game->bus().transform().set_pose_from(game->pickpos[pose].transform());
}

void Player_2::drag(float d) const {
    component_of<engine::RigidBody>(object()).set_drag(d);
}

// --- the events ------------------------------------------------------------------------

engine::Sequence Player_2::fail(kit::ObjectRef) {
    Gameplay2& g = *game;
    g.Fail();
    show(*g.sound);
    hide(*g.sound1);
    // Nothing is awaited here; co_return is what makes the body a coroutine, as its Sequence
    // return type requires.
    co_return;
}

engine::Sequence Player_2::cut_scene(kit::ObjectRef, const CutScene& row) {
    Gameplay2& g = *game;
    // The cam8 row shifts the numbering after it: "animation5" plays anim[4] but hides boxanim[5],
    // so shot and marker need separate indices.
    engine::Object& shot = row.anim < 0 ? *g.cam8 : g.anim[row.anim];
    show(shot);
    hide(*g.rcccam);
    drag(kCutSceneDrag);
    hide(g.boxanim[row.marker]);
    hide(*ui);
    show(*g.skip);
    kit::game_event("level event: a cut-scene plays");
    co_await engine::wait(row.wait);
    hide(shot);
    show(*g.rcccam);
    hide(*g.skip);
    drag(kReleaseDrag);
    show(*ui);
}

engine::Sequence Player_2::stop(kit::ObjectRef, const Stop& row) {
    Gameplay2& g = *game;
    // The index comes from the row's address, so row must refer to the element inside kStops,
    // never a copy. "3leveld" is row 3: pose 3, passengers and markers 6 and 7.
    const int k = index_of(row);
    const int a = 2 * k;
    const int b = 2 * k + 1;
    move_to_pose(k);
    drag(row.drag);
    hide(g.parking[a]);
    hide(g.parking[b]);
    door(true);
    walk(a);
    walk(b);
    hide(*ui);
    const bool boards = row.kind == Kind::Boarding || row.kind == Kind::PickUp;
    kit::game_event(boards ? "level event: passengers boarding"
                           : "level event: passengers leaving");
    // Only PickUp and DropOff restore the camera, drag and controls; the other kinds leave them as
    // they are because the level ends.
    switch (row.kind) {
        case Kind::Boarding:
            show(stop_camera());
            hide(*g.rcccam);
            co_await engine::wait(kBoardingSeated);
            show(*g.man);
            co_await engine::wait(kBoardingFire);  // 8 s: Complete at 12 s
            show(*fire);
            start_sequence(Delaybus());  // the door stays open
            break;
        case Kind::Leaving:
            show(stop_camera());
            show(*dropman);
            hide(*g.rcccam);
            hide(*g.man);
            co_await engine::wait(kLeavingSeconds);  // Complete at 11 s
            show(*fire);
            start_sequence(Delaybus());
            break;
        case Kind::PickUp:
            show(*bcam);
            hide(*g.rcccam);
            // Only "9levelp1", row 15, takes this branch. It has just hidden markers 30 and 31,
            // and now reveals 32 and 33, which row 16, "9leveld", hides in turn.
            if (row.swaps_arrows) {
                for (int m : kRevealedMarkers) show(g.parking[m]);
                show(g.arrow[Gameplay2::ArrowAt::AfterSwap]);
                hide(g.arrow[Gameplay2::ArrowAt::BeforeSwap]);
            }
            co_await engine::wait(kPickUpSeated);
            show(*g.man);
            co_await engine::wait(kPickUpRelease);  // held 7 s
            show(*g.rcccam);
            hide(*bcam);
            drag(kReleaseDrag);
            door(false);
            show(*ui);
            kit::game_event("level event: passengers aboard");
            break;
        case Kind::DropOff:
            show(*bcam);
            show(*dropman);
            hide(*g.rcccam);
            hide(*g.man);
            co_await engine::wait(kLeavingSeconds);  // held 7 s
            show(*g.rcccam);
            hide(*bcam);
            door(false);
            drag(kReleaseDrag);
            show(*ui);
            break;
        case Kind::FinalDropOff:
            show(stop_camera());
            // Levels 9 and 10 have two drop-offs, and the first already showed dropman without
            // hiding it again, so the last one needs a second group.
            show(row.second_leavers ? *g.dropman2 : *dropman);
            hide(*g.rcccam);
            hide(*g.man);
            co_await engine::wait(kLeavingSeconds);
            show(*fire);
            door(false);
            co_await engine::wait(kDoorCloses);  // Complete at 13 s
            start_sequence(Delaybus());
            break;
    }
}

engine::Sequence Player_2::Delaybus() {
    Gameplay2& g = *game;
    co_await engine::wait(kDelaybusSeconds);
    show(*g.sound);
    hide(*g.sound1);
    g.Complete();
}
