#pragma once
// A template for objects made at run time: a named function that builds an object
// tree. Instantiating it builds a fresh copy in a scene at a pose; in a live scene
// the copy's components are created and enabled at once, like any added object.

#include <functional>
#include <string>
#include <utility>

#include "engine/math.h"

namespace engine {

class Object;
class Scene;

class Prefab {
public:
    using Build = std::function<void(Object& root)>;

    Prefab() = default;
    Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }

    // Null (and a log line) when the template is empty.
    Object* instantiate(Scene& scene, const Vec3& position, const Quat& rotation) const;

private:
    std::string name_;
    Build build_;
};

}  // namespace engine
