#pragma once
// The components a player can currently see, hear or press: those on objects
// active in hierarchy, in the active scene and then in the persistent root, in
// tree order. Front ends and engine look-ups (the main camera, a button by name)
// all read the world through this one definition of "in play".

#include <vector>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace engine {

namespace detail {

template <class T>
void collect_active(const Object& object, std::vector<T*>& out) {
    if (!object.active_in_hierarchy()) return;
    for (const auto& c : object.components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (std::size_t i = 0; i < object.child_count(); ++i) collect_active(object.child(i), out);
}

}  // namespace detail

// Components of type T on active objects, enabled or not; the caller decides
// whether a disabled one counts. The pointers last no longer than the caller's call.
template <class T>
std::vector<T*> active_components(World& world) {
    std::vector<T*> out;
    if (const Scene* active = world.scenes().active()) {
        for (const auto& root : active->roots()) detail::collect_active(*root, out);
    }
    for (const auto& root : world.scenes().persistent().roots()) detail::collect_active(*root, out);
    return out;
}

}  // namespace engine
