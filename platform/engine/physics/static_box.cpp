#include "engine/physics/static_box.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics/box_collider.h"
#include "engine/scene.h"

namespace engine {

namespace {

// Bullet's own ray tests lose precision on boxes longer than this: centimetres
// off, or (the exact kind) an odd miss from about 500 m on. The vehicles' wheels
// meet boxes with an exact test of their own (vehicle/ground_ray.h), but any other
// ray through Bullet does not.
constexpr float kLongestPrecise = 500.0f;

Object& fill(Object& o, const StaticBoxDef& def) {
    if (std::max({def.size.x, def.size.y, def.size.z}) > kLongestPrecise) {
        log_warning("make_static_box '" + def.name + "': longer than " +
                    std::to_string(static_cast<int>(kLongestPrecise)) +
                    " m, where wheels lose the ground; build it from shorter pieces");
    }
    o.set_tag(def.tag);
    o.transform().set_position(def.position);
    o.transform().set_rotation(def.rotation);
    BoxColliderDef box;
    box.size = def.size;
    box.is_trigger = def.is_trigger;
    box.friction = def.friction;
    o.add_component<BoxCollider>(box);
    return o;
}

}  // namespace

Object& make_static_box(Scene& scene, const StaticBoxDef& def) {
    return fill(scene.create(def.name), def);
}

Object& make_static_box(Object& parent, const StaticBoxDef& def) {
    return fill(parent.add_child(def.name), def);
}

}  // namespace engine
