#include "engine/physics/static_box.h"

#include "engine/object.h"
#include "engine/physics/box_collider.h"
#include "engine/scene.h"

namespace engine {

namespace {
Object& fill(Object& o, const StaticBoxDef& def) {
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
