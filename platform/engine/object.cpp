/*
 * Grows and reshapes the object tree and tells the world's Lifecycle when a change can matter to a
 * running scene. Activation, new children and new components reach it only if the scene is live;
 * before that they just alter the object. Destruction is queued at once or through a timer.
 * Surviving a scene load moves a root's ownership to the persistent scene, then repoints its whole
 * subtree.
 */
#include "engine/object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace engine {

Object::Object(std::string name, Scene& scene, Object* parent)
    : name_(std::move(name)), scene_(&scene), world_(&scene.world()), parent_(parent) {}

Object::~Object() {
    // Children first, then components, so a component's destructor can still reach
    // its object (colliders leave the physics world from there).
    children_.clear();
    components_.clear();
}

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    if (scene_->live()) world().lifecycle().refresh_activity(*this);
}

Object& Object::child(std::size_t index) const {
    if (index >= children_.size()) {
        throw std::out_of_range("'" + name_ + "' has " + std::to_string(children_.size()) +
                                " children, no child " + std::to_string(index) +
                                "; add it in the scene builder");
    }
    return *children_[index];
}

Object& Object::add_child(std::string name) {
    // The list owns the child before Lifecycle hears of it, and the returned reference survives
    // later growth because the vector holds pointers.
    children_.push_back(std::make_unique<Object>(std::move(name), *scene_, this));
    Object& child = *children_.back();
    if (scene_->live()) world().lifecycle().refresh_activity(child);
    return child;
}

Object* Object::find_descendant(std::string_view name) const {
    for (const auto& c : children_) {
        // Pre-order: with children A (holding B) and C, names are tested A, B, C, so a match
        // inside A wins over C.
        if (c->name() == name) return c.get();
        if (Object* found = c->find_descendant(name)) return found;
    }
    return nullptr;
}

void Object::attach_component(std::unique_ptr<Component> c) {
    c->object_ = this;
    c->object_world_ = world_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (scene_->live()) world().lifecycle().component_added(ref);
}

void Object::destroy(double delay) {
    if (delay > 0) {
        Timers& timers = world().timers();
        // Held as a Ref, which reads as null if the object is gone before the timer fires.
        timers.schedule_destroy(Ref<Object>(this), timers.event_time() + delay);
        return;
    }
    world().lifecycle().queue_destroy(*this);
}

namespace {
void reassign_scene(Object& o, Scene& scene, void (*set)(Object&, Scene&)) {
    set(o, scene);
    for (std::size_t i = 0; i < o.child_count(); ++i) reassign_scene(o.child(i), scene, set);
}
}  // namespace

void Object::set_survives_scene_load() {
    if (parent_) {
        log_error("set_survives_scene_load: '" + name_ +
                  "' is not a root object; only root objects survive scene loads, so call it "
                  "on '" +
                  parent_->name() + "' or move the object to the root");
        return;
    }
    survives_scene_load_ = true;
    Scene& target = world().scenes().persistent();
    if (scene_ == &target) return;
    auto& roots = scene_->roots_;
    const auto it =
        std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == this; });
    if (it == roots.end()) return;
    // Ownership leaves the slot first; erasing it while it still held the object would delete
    // `this`.
    std::unique_ptr<Object> self = std::move(*it);
    roots.erase(it);
    target.roots_.push_back(std::move(self));
    // `scene_` is private, so this lambda, written inside a member, does the write for the free
    // function.
    reassign_scene(*this, target, [](Object& o, Scene& s) { o.scene_ = &s; });
    world().lifecycle().refresh_activity(*this);
}

}  // namespace engine
