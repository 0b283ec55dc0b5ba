#pragma once
// A scene: the root objects of one screen or level. While a scene is being built
// it is not live, and nothing in it receives callbacks; it goes live when the
// scene manager activates it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

class World;

class Scene {
public:
    Scene(World& world, std::string name, int build_index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    World& world() const { return world_; }
    bool live() const { return live_; }

    Object& create(std::string name);
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // Depth-first over the whole scene, inactive objects included.
    Object* find(std::string_view name) const;
    // Same, active in hierarchy only, as a player could see and press it.
    Object* find_active(std::string_view name) const;
    std::size_t object_count() const;

private:
    friend class SceneManager;
    friend class Lifecycle;
    friend class Object;

    World& world_;
    std::string name_;
    int build_index_;
    bool live_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
