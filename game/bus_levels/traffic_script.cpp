#include "game/bus_levels/traffic_script.h"

#include "engine/animation/animator.h"
#include "engine/object.h"
#include "engine/physics/collider.h"
#include "vehicle/waypoint_follower.h"

void TrafficScript::set_moving(bool moving) {
    if (auto* follower = object().get_component<vehicle::WaypointFollower>()) {
        follower->set_enabled(moving);
    }
    if (object().child_count() > 0) {
        if (auto* animator = object().child(0).get_component<engine::Animator>()) {
            animator->set_enabled(moving);
        }
    }
}

// Every step of contact stops it again, so a re-enable pending from an earlier
// exit is undone at once.
void TrafficScript::on_trigger_stay(engine::Collider& other) {
    if (other.compare_tag("Player")) set_moving(false);
}

void TrafficScript::on_trigger_exit(engine::Collider& other) {
    if (other.compare_tag("Player")) start_sequence(resume_later());
}

engine::Sequence TrafficScript::resume_later() {
    co_await engine::wait(kResumeDelay);
    set_moving(true);
}
