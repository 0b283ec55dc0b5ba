#pragma once
// What a front end draws for an object: a look, placed by the object's transform
// plus a local offset and rotation, with a material. The look is, in this order:
//   - the parts of a named recipe of the world's shape library (set_shape), which
//     the game registers (shape_library.h): the engine knows no vehicle or building;
//   - a fixed part list the renderer was given (set_parts), shared between
//     renderers: a block of buildings, a road's mesh;
//   - else one part: its primitive at its size, in the material's colour, with the
//     surface named by the material's main texture ("asphalt", "grass", ...).
//
// Invariants:
// - `visible()` is enabled and active in hierarchy; debug-only renderers (trigger
//   volumes) are visible only when the front end asks for debug shapes, and are
//   drawn see-through and unlit.
// - `material()` is never null: the first read gives the renderer a material of its
//   own. Materials are shared by pointer (see material.h).
// - A shape name the library does not know draws the plain primitive, and the log
//   says so once per renderer.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/render/shape.h"
#include "engine/render/shape_library.h"

namespace engine {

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

    // A recipe of the world's shape library; empty for none.
    const std::string& shape() const { return shape_; }
    void set_shape(std::string name);
    // Fixed parts in the renderer's space; null for none.
    const std::shared_ptr<const PartList>& fixed_parts() const { return fixed_parts_; }
    void set_parts(std::shared_ptr<const PartList> parts);

    bool debug_only() const { return debug_only_; }
    void set_debug_only(bool on) { debug_only_ = on; }

    // The first material; made (white, named after the object) if there is none.
    const std::shared_ptr<Material>& material();
    void set_material(std::shared_ptr<Material> material);
    const std::shared_ptr<Material>& shared_material() const { return material_; }

    bool visible(bool show_debug = false) const {
        return is_active_and_enabled() && (!debug_only_ || show_debug);
    }

    struct Look {
        const PartList* parts = nullptr;
        ShapeBounds bounds;  // in the renderer's space
    };
    // The parts to draw now, composed again only when needed (shape_library.h).
    Look look();

private:
    struct Cache {
        bool valid = false;
        const ShapeLibrary::Entry* entry = nullptr;
        const PartList* fixed = nullptr;
        Vec3 size;
        Color color;
        std::string texture;
        Primitive primitive = Primitive::Box;
        bool debug_only = false;
        double time = 0;
        std::array<float, 4> memory{};
        PartList parts;
        ShapeBounds bounds;
    };
    void compose_plain(const Color& color, const std::string& texture);
    // The library's recipe for the shape's name (null: a plain primitive; an
    // unknown name is warned of once).
    const ShapeLibrary::Entry* shape_entry();
    // The parts of a shape that is not fixed, into the cache.
    void compose(const ShapeLibrary::Entry* entry, const Color& color, const std::string& texture,
                 double now, double last);

    Primitive primitive_ = Primitive::Box;
    Vec3 size_ = Vec3::one();
    Vec3 local_offset_{};
    Quat local_rotation_{};
    std::string shape_;
    std::shared_ptr<const PartList> fixed_parts_;
    bool debug_only_ = false;
    bool warned_unknown_shape_ = false;
    std::shared_ptr<Material> material_;
    Cache cache_;
};

// Renderers to draw this frame, in tree order (active scene, then the persistent root).
std::vector<Renderer*> visible_renderers(World& world, bool show_debug = false);

// The surface a material's main texture names ("asphalt", "grass", "glass",
// "stripes", "windows", "paving", "foliage", "brick", "roof", "field", "water"); Plain for any
// other name.
Surface surface_named(std::string_view texture);

}  // namespace engine
