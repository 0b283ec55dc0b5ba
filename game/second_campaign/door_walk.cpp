/*
 * Turns the path into world points on enabling and hands them to the waypoint follower, which does
 * the moving; each update then sets the legs and hides a boarder on arrival.
 */
#include "game/second_campaign/door_walk.h"

#include "engine/animation/animator.h"
#include "vehicle/waypoint_follower.h"

void DoorWalk::on_enable() {
    auto* follower = object().get_component<vehicle::WaypointFollower>();
    if (!follower || path.size() < 2) return;
    const engine::Object* parent = object().parent();
    std::vector<engine::Vec3> world;
    world.reserve(path.size());
    // Converted once: if the parent moves afterwards, the route stays where it was.
    for (const engine::Vec3& p : path)
        world.push_back(parent ? parent->transform().transform_point(p) : p);
    transform().set_position(world.front());
    transform().set_rotation(engine::Quat::look_rotation(world[1] - world[0]));
    follower->set_speed(speed);
    follower->set_loop(false);
    follower->set_path(std::move(world));
    // Undoes the hiding a boarder got at the end of its previous walk.
    if (figure) figure->set_active(true);
}

void DoorWalk::on_update() {
    const auto* follower = object().get_component<vehicle::WaypointFollower>();
    // Without a follower this stays false, so a boarder is not hidden.
    const bool arrived = follower && follower->finished();
    if (figure) {
        if (boards && arrived && figure->active_self()) figure->set_active(false);
        if (auto* legs = figure->get_component<engine::Animator>())
            legs->set_bool("walk", !arrived);
    }
}
