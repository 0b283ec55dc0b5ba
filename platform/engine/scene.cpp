/*
 * Owns a scene's root objects and finds or counts objects by walking the trees below them.
 */
#include "engine/scene.h"

#include <functional>

#include "engine/world.h"

namespace engine {

Scene::Scene(World& world, std::string name, int build_index)
    : world_(world), name_(std::move(name)), build_index_(build_index) {}

Scene::~Scene() = default;

Object& Scene::create(std::string name) {
    roots_.push_back(std::make_unique<Object>(std::move(name), *this, nullptr));
    // The object is held by pointer, so this reference survives later growth of the root list.
    Object& root = *roots_.back();
    // SceneManager brings the roots of a scene under construction live all at once; a root added
    // after that has to be handled here.
    if (live_) world_.lifecycle().refresh_activity(root);
    return root;
}

namespace {

Object* search(const Object& o, std::string_view name, bool active_only) {
    // Nothing below an inactive object is active in hierarchy, so the whole branch can be skipped.
    if (active_only && !o.active_in_hierarchy()) return nullptr;
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        Object& c = o.child(i);
        if (c.name() == name && (!active_only || c.active_in_hierarchy())) return &c;
        // A child's whole branch is searched before its next sibling, so with duplicate names a
        // grandchild under the first child beats the second child.
        if (Object* found = search(c, name, active_only)) return found;
    }
    return nullptr;
}

Object* search_roots(const std::vector<std::unique_ptr<Object>>& roots, std::string_view name,
                     bool active_only) {
    for (const auto& r : roots) {
        if (r->name() == name && (!active_only || r->active_in_hierarchy())) return r.get();
        if (Object* found = search(*r, name, active_only)) return found;
    }
    return nullptr;
}

std::size_t count(const Object& o) {
    // Starts at 1 for the object itself.
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.child_count(); ++i) n += count(o.child(i));
    return n;
}

}  // namespace

Object* Scene::find(std::string_view name) const {
    return search_roots(roots_, name, false);
}

Object* Scene::find_active(std::string_view name) const {
    return search_roots(roots_, name, true);
}

std::size_t Scene::object_count() const {
    std::size_t n = 0;
    for (const auto& r : roots_) n += count(*r);
    return n;
}

}  // namespace engine
