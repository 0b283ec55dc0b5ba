/*
 * Turns animator bools into motion on every update: "Manwalk", together with the path follower's
 * state, drives a figure's limb swing and visibility, and "Dooropner" drives a door's angle. Both
 * behaviours read the Animator on their own object and write nothing back to it. Between updates
 * they carry over just the swing phase and the door angle.
 */
#include "content/scenes/terrain_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/math.h"
#include "engine/time.h"
#include "vehicle/waypoint_follower.h"

namespace content {

namespace {
constexpr float kTwoPi = 6.2831853f;
}  // namespace

bool PassengerGait::walking() const {
    const auto* follower = object().get_component<vehicle::WaypointFollower>();
    const auto* animator = object().get_component<engine::Animator>();
    return follower && animator && follower->enabled() && animator->get_bool("Manwalk") &&
           !follower->finished();
}

void PassengerGait::on_update() {
    const bool now_walking = walking();
    if (now_walking) {
        // Wrapping at a full turn keeps the phase small, so a long walk loses no float precision.
        phase_ = std::fmod(phase_ + time().delta_time() * kStepsPerSecond * kTwoPi, kTwoPi);
        swing_ = std::sin(phase_) * kSwingDegrees;
    } else {
        phase_ = 0;
        swing_ = 0;
    }
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        engine::Object* limb = limbs[i].get();
        if (!limb) continue;
        // Legs swing against each other, and each arm against its leg.
        const float sign = (i % 2 == 0) == (i < 2) ? 1.0f : -1.0f;
        // For limbs 0 to 3 the signs run +, -, -, +.
        limb->transform().set_local_rotation(engine::Quat::euler(sign * swing_, 0, 0));
    }
    if (engine::Object* f = figure.get()) {
        const auto* animator = object().get_component<engine::Animator>();
        const auto* follower = object().get_component<vehicle::WaypointFollower>();
        const bool told = animator && animator->get_bool("Manwalk");
        bool shown = true;
        if (hidden_until_walking && !told) shown = false;
        // Without a follower, a boarding passenger is never hidden here.
        if (boards && follower && follower->finished()) shown = false;
        if (f->active_self() != shown) f->set_active(shown);
    }
}

void DoorSwing::on_update() {
    const auto* animator = object().get_component<engine::Animator>();
    const float target = animator && animator->get_bool("Dooropner") ? kOpenDegrees : 0.0f;
    const float step = kDegreesPerSecond * time().delta_time();
    // The clamp prevents overshoot: 3 degrees short with a 5 degree step lands exactly on target.
    // A reversal midway continues from the current angle.
    angle_ = target < angle_ ? std::max(target, angle_ - step) : std::min(target, angle_ + step);
    object().transform().set_local_rotation(engine::Quat::euler(0, angle_, 0));
}

}  // namespace content
