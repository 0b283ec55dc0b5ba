/*
 * Drives components through their callbacks as objects become active, change or are destroyed.
 * Activity changes walk the tree and call `activate` or `deactivate`; a component enabled for the
 * first time waits in `pending_starts_` until `run_starts` calls its on_start and puts it in the
 * lists that `run_hot` visits. Destruction is queued too, and `flush_destroys` drains it.
 * Callbacks may re-enter these functions, so tree walks run over snapshots of handles, and state
 * flags change before the callback that reports them.
 */
#include "engine/lifecycle.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/guard.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

namespace {

// Handles rather than pointers: a callback may add or delete components while the caller loops,
// and a deleted one then reads as null instead of dangling.
std::vector<Ref<Component>> snapshot_components(const Object& o) {
    std::vector<Ref<Component>> out;
    out.reserve(o.components().size());
    for (const auto& c : o.components()) out.emplace_back(c.get());
    return out;
}

std::vector<Ref<Object>> snapshot_children(const Object& o) {
    std::vector<Ref<Object>> out;
    out.reserve(o.child_count());
    for (std::size_t i = 0; i < o.child_count(); ++i) out.emplace_back(&o.child(i));
    return out;
}

}  // namespace

void Lifecycle::go_live(Object& root) {
    set_activity(root, true);
}

void Lifecycle::refresh_activity(Object& object) {
    const Object* p = object.parent();
    // A root has no parent to follow, so the scene's live state stands in for one.
    const bool parent_active = p ? p->active_in_hierarchy() : object.scene().live();
    set_activity(object, parent_active);
}

void Lifecycle::set_activity(Object& object, bool parent_active) {
    const bool now = parent_active && object.active_self_ && object.scene().live();
    // An unchanged object ends the walk here, so its subtree is not visited. A child of an
    // inactive parent stays inactive whatever its own flag says.
    if (now == object.active_in_hierarchy_) return;
    // Set before any callback, so that code run from on_enable or on_disable sees the new state
    // and a nested call can flip it back.
    object.active_in_hierarchy_ = now;
    const Ref<Object> self(&object);
    for (const auto& ref : snapshot_components(object)) {
        Component* c = ref.get();
        // A callback may have flipped this object back; later components follow the
        // object's current state, which the nested call has already applied to them.
        if (!c || !self || object.active_in_hierarchy_ != now) break;
        if (now) {
            activate(*c);
        } else {
            deactivate(*c, true);
        }
    }
    if (!self || object.active_in_hierarchy_ != now) return;
    for (const auto& child : snapshot_children(object)) {
        if (Object* o = child.get()) set_activity(*o, object.active_in_hierarchy_);
    }
}

void Lifecycle::activate(Component& c) {
    const Ref<Component> ref(&c);
    if (!c.created_) {
        // Marked first, so a nested activation from inside on_created cannot run it twice.
        c.created_ = true;
        guarded(&c, "on_created", [&] { c.on_created(); });
        if (!ref) return;
    }
    // Read afresh, because on_created may have disabled the component, deactivated its object, or
    // already brought it live through a nested call.
    if (!c.enabled_ || c.live_ || !c.object().active_in_hierarchy()) return;
    c.live_ = true;
    guarded(&c, "on_enable", [&] { c.on_enable(); });
    // The handle is tested before `c` is touched, since on_enable may have deleted it. If
    // on_enable disabled the component, it must not join any list.
    if (!ref || !c.live_) return;
    // A component that has started before goes straight back to the per-frame lists; a new one
    // must get its on_start first.
    if (c.started_) {
        join_hot(c);
    } else {
        queue_start(c);
    }
}

void Lifecycle::deactivate(Component& c, bool object_left) {
    if (!c.live_) return;
    // Cleared before on_disable runs, so that a nested deactivation returns at once and the
    // callback is sent only once.
    c.live_ = false;
    leave_hot(c);
    if (object_left) c.on_deactivated_internal();
    guarded(&c, "on_disable", [&] { c.on_disable(); });
}

void Lifecycle::component_added(Component& c) {
    if (c.object().active_in_hierarchy()) activate(c);
}

void Lifecycle::component_enabled_changed(Component& c) {
    if (!c.object().active_in_hierarchy()) return;
    if (c.enabled_) {
        activate(c);
    } else {
        deactivate(c, false);
    }
}

void Lifecycle::queue_start(Component& c) {
    // Switching a component off and on again before its start keeps the one entry it already has.
    if (c.start_queued_) return;
    c.start_queued_ = true;
    pending_starts_.emplace_back(&c);
}

void Lifecycle::run_starts() {
    // Starts may enable further components; those start in this same phase, so that
    // nothing enabled before the frame misses its start. The bound stops a cycle.
    for (int pass = 0; pass < 64 && !pending_starts_.empty(); ++pass) {
        // The batch is swapped out because on_start may append to `pending_starts_`, which would
        // invalidate a loop over it.
        std::vector<Ref<Component>> batch;
        batch.swap(pending_starts_);
        for (const auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even when the start is skipped below, so that enabling the component later
            // can queue it again.
            c->start_queued_ = false;
            if (c->started_ || !c->live_) continue;
            c->started_ = true;
            guarded(c, "on_start", [&] { c->on_start(); });
            if (ref && c->live_) join_hot(*c);
        }
    }
}

void Lifecycle::join_hot(Component& c) {
    for (int k = 0; k < Component::kHotCount; ++k) {
        // An index of 0 or more means it is already listed. This happens when on_start disables
        // and re-enables its own component, which joins through `activate` before `run_starts`
        // tries.
        if (!c.wants(k) || c.hot_index_[k] >= 0) continue;
        c.hot_index_[k] = static_cast<std::int32_t>(hot_[k].size());
        hot_[k].push_back(&c);
    }
}

void Lifecycle::leave_hot(Component& c) {
    for (int k = 0; k < Component::kHotCount; ++k) drop_hot(c, k);
}

// Visits the entries present when the pass begins. Callbacks may append to the list and reallocate
// it, so it is walked by index up to a fixed `n`; leaving components only turn their entries to
// null, so positions hold until `compact` runs.
template <int Which>
void Lifecycle::run_hot() {
    if (holes_[Which]) compact(Which);
    auto& list = hot_[Which];
    const std::size_t n = list.size();
    // One try around the whole pass keeps the per-component path free of handlers;
    // after an error the pass resumes with the next component.
    std::size_t i = 0;
    while (i < n) {
        Component* current = nullptr;
        try {
            for (; i < n; ++i) {
                Component* c = list[i];
                if (!c) continue;
                current = c;
                if constexpr (Which == Component::kUpdate) {
                    c->on_update();
                } else if constexpr (Which == Component::kFixed) {
                    c->on_fixed_update();
                } else {
                    c->on_late_update();
                }
                // Deletion is deferred to the end of the frame, so `c` is still valid.
                if (!c->wants(Which)) drop_hot(*c, Which);
            }
        } catch (...) {
            // Rethrows the exception in flight inside `guarded`, which logs it under the
            // component's type and callback name.
            guarded(current,
                    Which == Component::kUpdate  ? "on_update"
                    : Which == Component::kFixed ? "on_fixed_update"
                                                 : "on_late_update",
                    [] { throw; });
            // Steps past the component that threw; without this the outer loop would call it again
            // without end.
            ++i;
        }
    }
    if (holes_[Which]) compact(Which);
}

void Lifecycle::drop_hot(Component& c, int which) {
    if (c.hot_index_[which] < 0) return;
    hot_[which][static_cast<std::size_t>(c.hot_index_[which])] = nullptr;
    c.hot_index_[which] = -1;
    holes_[which] = true;
}

// The header's inline run functions call `run_hot` from other translation units, which need these
// instantiations to link.
template void Lifecycle::run_hot<Component::kUpdate>();
template void Lifecycle::run_hot<Component::kFixed>();
template void Lifecycle::run_hot<Component::kLate>();

// Closes the gaps in place, keeping the order and rewriting each stored index. With A, null, B the
// result is A, B, and B's index goes from 2 to 1.
void Lifecycle::compact(int which) {
    auto& list = hot_[which];
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[out] = list[i];
        list[out]->hot_index_[which] = static_cast<std::int32_t>(out);
        ++out;
    }
    list.resize(out);
    holes_[which] = false;
}

std::size_t Lifecycle::hot_count(int which) const {
    return static_cast<std::size_t>(
        std::count_if(hot_[which].begin(), hot_[which].end(), [](auto* c) { return c; }));
}

void Lifecycle::queue_destroy(Object& object) {
    // A second request for the same object is dropped, so it is queued once.
    if (object.destroy_pending_) return;
    object.destroy_pending_ = true;
    pending_destroys_.emplace_back(&object);
}

void Lifecycle::tear_down(Object& root) {
    // All of the subtree stops first, then all of it is destroyed: an on_destroy
    // never sees a sibling that is still live.
    disable_subtree(root);
    destroy_subtree(root);
}

void Lifecycle::disable_subtree(Object& root) {
    const Ref<Object> self(&root);
    for (const auto& ref : snapshot_components(root)) {
        if (Component* c = ref.get()) deactivate(*c, true);
    }
    if (!self) return;
    root.active_in_hierarchy_ = false;
    for (const auto& child : snapshot_children(root)) {
        if (Object* o = child.get()) disable_subtree(*o);
    }
}

void Lifecycle::destroy_subtree(Object& root) {
    for (const auto& ref : snapshot_components(root)) {
        Component* c = ref.get();
        // A component whose on_created never ran gets no on_destroy.
        if (!c || !c->created_) continue;
        c->created_ = false;  // on_destroy runs once
        guarded(c, "on_destroy", [&] { c->on_destroy(); });
    }
    for (const auto& child : snapshot_children(root)) {
        if (Object* o = child.get()) destroy_subtree(*o);
    }
}

void Lifecycle::erase_from_parent(Object& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return;
    // Moved out before the erase, so the sibling list is already whole when the destructors run.
    std::unique_ptr<Object> doomed = std::move(*it);
    siblings.erase(it);
    // `doomed` deletes the subtree here: destructors free every handle slot.
}

void Lifecycle::flush_destroys() {
    // Destroying may queue more (on_destroy destroying others); drain to a fixed point.
    for (int pass = 0; pass < 64 && !pending_destroys_.empty(); ++pass) {
        std::vector<Ref<Object>> batch;
        batch.swap(pending_destroys_);
        for (const auto& ref : batch) {
            // The whole batch gets its callbacks before any of it is deleted. If a parent and its
            // child are both queued, the child's second visit finds its flags cleared and sends
            // nothing, and once the parent is erased the child's handle reads null in the loop
            // below.
            if (Object* o = ref.get()) tear_down(*o);
        }
        for (const auto& ref : batch) {
            if (Object* o = ref.get()) erase_from_parent(*o);
        }
    }
}

void Lifecycle::broadcast_app_paused(Object& root, bool paused) {
    if (!root.active_in_hierarchy()) return;
    for (const auto& ref : snapshot_components(root)) {
        Component* c = ref.get();
        // Checked for each component in turn, because an earlier callback in this loop may have
        // disabled it.
        if (!c || !c->live_) continue;
        if (paused) {
            guarded(c, "on_app_paused", [&] { c->on_app_paused(); });
        } else {
            guarded(c, "on_app_resumed", [&] { c->on_app_resumed(); });
        }
    }
    for (const auto& child : snapshot_children(root)) {
        if (Object* o = child.get()) broadcast_app_paused(*o, paused);
    }
}

}  // namespace engine
