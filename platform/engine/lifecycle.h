#pragma once
// The component lifecycle and the per-frame lists.
//
// Rules (tested in tests/engine/core/lifecycle_test.cpp):
// - Nothing in a scene that is still being built receives callbacks. When the scene
//   goes live, every object active in hierarchy gets, component by component in
//   tree order, on_created then (if enabled) on_enable.
// - An object inactive at load gets on_created for its components the first time it
//   becomes active in hierarchy, followed by on_enable; on_start comes at the start
//   of the next frame. Start runs once per component, before its first update, and
//   only while it is active and enabled.
// - Components added to a live, active object are created and enabled at once.
// - Deactivation (own flag or an ancestor's) sends on_disable to every live component
//   and stops its sequences; disabling a component sends on_disable but leaves its
//   sequences running. Scheduled calls survive both.
// - Only started, live components that override on_update / on_fixed_update /
//   on_late_update are visited per frame. Components joining during a pass are
//   visited from the next pass on; components leaving are skipped at once.
// - Destroy is deferred to the end of the frame: on_disable (if live), then
//   on_destroy (if created) for the whole subtree, then the objects are deleted and
//   every handle to them reads null.

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

class Object;
class Scene;

class Lifecycle {
public:
    // The scene became live: create and enable what is active in it.
    void go_live(Object& root);
    // `object.active_self()` changed, or it was re-parented under a live tree.
    void refresh_activity(Object& object);
    void component_added(Component& c);
    void component_enabled_changed(Component& c);

    void run_starts();
    void run_fixed_updates() { run_hot<Component::kFixed>(); }
    void run_updates() { run_hot<Component::kUpdate>(); }
    void run_late_updates() { run_hot<Component::kLate>(); }

    void queue_destroy(Object& object);
    void flush_destroys();
    // Sends the leaving callbacks for a subtree without deleting it (scene unload).
    void tear_down(Object& root);

    void broadcast_app_paused(Object& root, bool paused);

    std::size_t hot_count(int which) const;

private:
    void set_activity(Object& object, bool parent_active);
    void activate(Component& c);
    void deactivate(Component& c, bool object_left);
    void join_hot(Component& c);
    void leave_hot(Component& c);
    void queue_start(Component& c);
    template <int Which>
    void run_hot();
    void compact(int which);
    void drop_hot(Component& c, int which);
    void erase_from_parent(Object& object);
    void disable_subtree(Object& root);
    void destroy_subtree(Object& root);

    std::vector<Component*> hot_[Component::kHotCount];
    bool holes_[Component::kHotCount] = {};
    std::vector<Ref<Component>> pending_starts_;
    std::vector<Ref<Object>> pending_destroys_;
};

}  // namespace engine
