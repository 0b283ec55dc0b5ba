/*
 * Works out afresh at each update whether the passenger's figure is drawn and whether its legs
 * move, from the animator and follower on its own object, so it keeps no state between updates.
 */
#include "game/second_campaign/passenger_gait.h"

#include "engine/animation/animator.h"
#include "vehicle/waypoint_follower.h"

bool PassengerGait::walking() const {
    const auto* follower = object().get_component<vehicle::WaypointFollower>();
    const auto* animator = object().get_component<engine::Animator>();
    return follower && animator && follower->enabled() && animator->get_bool("Manwalk") &&
           !follower->finished();
}

void PassengerGait::on_update() {
    engine::Object* f = figure.get();
    if (!f) return;
    const auto* animator = object().get_component<engine::Animator>();
    const auto* follower = object().get_component<vehicle::WaypointFollower>();
    const bool told = animator && animator->get_bool("Manwalk");
    // Both tests can only hide: with both flags set, the figure shows from Manwalk until the
    // follower finishes.
    bool shown = true;
    if (hidden_until_walking && !told) shown = false;
    if (boards && follower && follower->finished()) shown = false;
    if (f->active_self() != shown) f->set_active(shown);
    if (auto* legs = f->get_component<engine::Animator>()) legs->set_bool("walk", walking());
}
