#pragma once
// A scene object: name, one tag, an active flag, a transform, ordered children
// and components.
//
// Ownership: a scene owns its root objects, an object owns its children and its
// components. Everything else holds a Ref<Object> / Ref<T>, which reads as null
// once the object is gone.
//
// Activity: `active_self()` is the object's own flag; `active_in_hierarchy()` is
// true when it and every ancestor are active. Components receive their lifecycle
// callbacks only while their object is active in hierarchy in a live scene (see
// lifecycle.h for the full sequence).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/transform.h"

namespace engine {

class Scene;
class World;

class Object {
public:
    Object(std::string name, Scene& scene, Object* parent);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    Scene& scene() const { return *scene_; }
    World& world() const { return *world_; }

    std::size_t child_count() const { return children_.size(); }
    // Throws std::out_of_range naming this object and the index when the scene has
    // fewer children than the game expects.
    Object& child(std::size_t index) const;
    Object& add_child(std::string name);
    // Depth-first search of the subtree below this object (not the object itself).
    Object* find_descendant(std::string_view name) const;

    template <class T, class... Args>
    T& add_component(Args&&... args);
    template <class T>
    T* get_component() const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Deferred to the end of the frame (or `delay` seconds of scaled time later):
    // until then the object is fully alive, afterwards every handle to it is null.
    void destroy(double delay = 0.0);
    bool destroy_pending() const { return destroy_pending_; }

    // Moves this root object to the persistent root, out of its scene, so the next
    // scene load leaves it alive. Only root objects can survive; a child logs an error.
    void set_survives_scene_load();
    bool survives_scene_load() const { return survives_scene_load_; }

    std::uint32_t handle_index() const { return slot_.index(); }
    std::uint32_t handle_generation() const { return slot_.generation(); }

private:
    friend class Lifecycle;
    friend class Scene;
    friend class Transform;  // touches the children's transforms on every write
    void attach_component(std::unique_ptr<Component> c);

    detail::HandleSlot slot_{this};
    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_;
    World* world_;  // its scene's: an object moves between scenes, never between worlds
    Object* parent_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // kept by Lifecycle; false until the scene is live
    bool destroy_pending_ = false;
    bool survives_scene_load_ = false;
};

template <class T, class... Args>
T& Object::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>,
                  "add_component<T>: T must derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach_component(std::move(owned));
    return ref;
}

template <class T>
T* Object::get_component() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_ && !active_self_) return nullptr;
    if (T* own = get_component<T>()) return own;
    for (const auto& child : children_) {
        if (!include_inactive && !child->active_self_) continue;
        if (T* t = child->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
void Object::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) {
        if (!include_inactive && !child->active_self_) continue;
        child->get_components_in_children<T>(out, include_inactive);
    }
}

}  // namespace engine

namespace engine {
template <class T>
T* Component::get_component() const {
    return object_->get_component<T>();
}
}  // namespace engine
