#include "game/common/walker.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace kit {

namespace {

using engine::Object;
using engine::Vec3;

// Out from the door on the kerb side, where the queue forms, and the step in.
constexpr float kKerbSide = 1.6f;
constexpr float kDoorStep = 0.35f;

const Object* active_door_in(const Object& o) {
    if (!o.active_in_hierarchy()) return nullptr;
    if (o.compare_tag("Player")) {
        for (std::size_t i = 0; i < o.child_count(); ++i) {
            if (o.child(i).name() == "Door") return &o.child(i);
        }
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        if (const Object* d = active_door_in(o.child(i))) return d;
    }
    return nullptr;
}

const Object* boarding_door(engine::World& world) {
    if (const engine::Scene* scene = world.scenes().active()) {
        for (const auto& root : scene->roots()) {
            if (const Object* d = active_door_in(*root)) return d;
        }
    }
    return nullptr;
}

}  // namespace

void Walker::on_enable() {
    if (!home_known_) {
        home_known_ = true;
        home_ = transform().local_position();
        home_turn_ = transform().local_rotation();
    }
    transform().set_local_position(home_);
    transform().set_local_rotation(home_turn_);
    route_.clear();
    waited_ = 0;
    planned_ = false;
    stranded_ = false;
    arrived_ = false;
    set_walking(false);
    // A passenger leaving the bus is inside it until its turn comes.
    show(goal != Goal::FromDoor && !hidden_while_waiting);
}

void Walker::plan() {
    planned_ = true;
    local_ = goal == Goal::Path;
    if (local_) {
        // In the parent's frame: a passenger walking up a bus's aisle stays in the bus.
        const float y = transform().local_position().y;
        for (const Vec3& p : path) route_.push_back({p.x, y, p.z});
        return;
    }
    const float y = transform().position().y;
    auto flat = [y](Vec3 p) { return Vec3{p.x, y, p.z}; };
    const Object* parent = object().parent();
    auto to_world = [&](const Vec3& local) {
        return parent ? parent->transform().position() +
                            parent->transform().rotation().rotate(
                                local.scaled(parent->transform().lossy_scale()))
                      : local;
    };
    const Object* door = boarding_door(world());
    if (!door) {
        stranded_ = true;
        return;
    }
    const Vec3 at = door->transform().position();
    const Vec3 out = door->transform().right();
    const Vec3 kerb = flat(at + out * kKerbSide), step = flat(at + out * kDoorStep);
    if (goal == Goal::ToDoor) {
        route_ = {kerb, step};
    } else {
        transform().set_position(step);
        route_ = {kerb};
        for (const Vec3& p : path) route_.push_back(flat(to_world(p)));
    }
}

void Walker::on_update() {
    // A figure has no collider and nothing in the game reads where it walks: in a
    // world that does not present, it stands where it was shown.
    if (arrived_ || !world().presents()) return;
    const float dt = time().delta_time();
    if (waited_ < delay) {
        waited_ += dt;
        return;
    }
    if (!planned_) {
        plan();
        show(true);
    }
    if (stranded_) {
        arrived_ = true;
        return;
    }
    engine::Transform& t = transform();
    float budget = speed * dt;
    Vec3 here = local_ ? t.local_position() : t.position();
    while (budget > 0 && !route_.empty()) {
        const Vec3 to = route_.front() - here;
        const float d = to.length();
        if (d > 1e-4f) {
            const engine::Quat face = engine::Quat::look_rotation({to.x, 0, to.z});
            if (local_) {
                t.set_local_rotation(face);
            } else {
                t.set_rotation(face);
            }
        }
        if (d <= budget) {
            here = route_.front();
            route_.erase(route_.begin());
            budget -= d;
        } else {
            here = here + to * (budget / d);
            budget = 0;
        }
    }
    if (local_) {
        t.set_local_position(here);
    } else {
        t.set_position(here);
    }
    if (route_.empty()) {
        arrived_ = true;
        set_walking(false);
        if (vanish_at_end || goal == Goal::ToDoor) show(false);
        return;
    }
    set_walking(true);
}

void Walker::set_walking(bool on) {
    // The legs are told only when they change, except on (re)showing, where the
    // animator may still hold the last walk's value.
    if (on == walking_ && on) return;
    walking_ = on;
    if (auto* animator = get_component<engine::Animator>()) animator->set_bool("walk", on);
}

void Walker::show(bool on) {
    if (auto* r = get_component<engine::Renderer>()) r->set_enabled(on);
}

}  // namespace kit
