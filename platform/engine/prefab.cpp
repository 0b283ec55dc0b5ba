#include "engine/prefab.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

Object* Prefab::instantiate(Scene& scene, const Vec3& position, const Quat& rotation) const {
    if (!build_) {
        log_error("instantiate: the template is empty; give it a build function in the scene");
        return nullptr;
    }
    // Built inactive and switched on at the end, so the whole tree exists (and is
    // placed) before its components receive their first callbacks.
    Object& root = scene.create(name_.empty() ? "instance" : name_);
    root.set_active(false);
    root.transform().set_position(position);
    root.transform().set_rotation(rotation);
    build_(root);
    root.set_active(true);
    return &root;
}

}  // namespace engine
