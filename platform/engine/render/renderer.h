#pragma once
// What the desktop front end draws for an object: one primitive shape of a given
// size, placed by the object's transform plus a local offset and rotation, with a
// material and a role hint that lets the front end make it recognisable (a bus
// looks like a bus, a stop like a stop).
//
// Invariants:
// - `visible()` is enabled and active in hierarchy; debug-only renderers (trigger
//   volumes) are visible only when the front end asks for debug shapes.
// - `material()` is never null: the first read gives the renderer a material of its
//   own. Materials are shared by pointer (see material.h).

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/material.h"

namespace engine {

enum class Primitive { Box, Cylinder, Plane, Sphere, Capsule };

enum class RenderRole {
    Prop,
    Ground,
    Road,
    Bus,
    Car,
    Stop,
    TollPlaza,
    Signal,
    Pedestrian,
    Marker,
    Trigger,
};

class Renderer : public Component {
public:
    Primitive primitive() const { return primitive_; }
    void set_primitive(Primitive p) { primitive_ = p; }
    // Extent along x, y, z in the object's local units (scaled by its transform).
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& size) { size_ = size; }
    const Vec3& local_offset() const { return local_offset_; }
    void set_local_offset(const Vec3& offset) { local_offset_ = offset; }
    const Quat& local_rotation() const { return local_rotation_; }
    void set_local_rotation(const Quat& rotation) { local_rotation_ = rotation; }

    RenderRole role() const { return role_; }
    void set_role(RenderRole role) { role_ = role; }
    bool debug_only() const { return debug_only_; }
    void set_debug_only(bool on) { debug_only_ = on; }

    // The first material; made (white, named after the object) if there is none.
    const std::shared_ptr<Material>& material();
    void set_material(std::shared_ptr<Material> material);
    const std::shared_ptr<Material>& shared_material() const { return material_; }

    bool visible(bool show_debug = false) const {
        return is_active_and_enabled() && (!debug_only_ || show_debug);
    }

private:
    Primitive primitive_ = Primitive::Box;
    Vec3 size_ = Vec3::one();
    Vec3 local_offset_{};
    Quat local_rotation_{};
    RenderRole role_ = RenderRole::Prop;
    bool debug_only_ = false;
    std::shared_ptr<Material> material_;
};

// Renderers to draw this frame, in tree order (active scene, then the persistent root).
std::vector<Renderer*> visible_renderers(World& world, bool show_debug = false);

}  // namespace engine
