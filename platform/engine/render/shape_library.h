#pragma once
// Named recipes that turn a renderer into parts (shape.h). The game registers its
// recipes (a vehicle, a building, a walking figure) in the world's library
// (RenderSettings::shapes); a renderer names one with set_shape(). A front end
// asks the renderer for its parts and draws them.
//
// Invariants:
// - A recipe is a pure function of its request, apart from `memory`, four floats
//   per renderer that start at 0 and are kept between compositions: a door eases
//   open from where it was.
// - A still recipe is composed again only when its request changes (size,
//   colour, texture, primitive); an animated one every time it is asked for,
//   with the pose inputs (animator, timeline, scaled time and the time since its
//   last composition). A disabled animator freezes what it poses: recipes get
//   dt = 0 then.
// - Parts of a recipe stay near the renderer's size box; the bounds (for culling)
//   are computed from the parts, so a recipe that reaches out is culled right.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/shape.h"

namespace engine {

class Animator;
class TimelinePlayer;

struct ShapeRequest {
    Vec3 size = Vec3::one();
    Color color = Color::white();
    Primitive primitive = Primitive::Box;
    std::string_view texture;  // the material's main texture name
    // Pose inputs of animated recipes; null when the object and its parents have none.
    const Animator* animator = nullptr;
    const TimelinePlayer* timeline = nullptr;
    double time = 0;  // scaled game time
    float dt = 0;     // scaled seconds since the last composition (0 the first time)
};

class ShapeBuilder {
public:
    ShapeBuilder(PartList& out, std::array<float, 4>& memory) : out_(out), memory_(memory) {}

    ShapePart& add(Primitive primitive, Vec3 offset, Vec3 size, Color color);
    ShapePart& box(Vec3 offset, Vec3 size, Color color) {
        return add(Primitive::Box, offset, size, color);
    }
    ShapePart& cylinder(Vec3 offset, Vec3 size, Color color) {
        return add(Primitive::Cylinder, offset, size, color);
    }
    ShapePart& sphere(Vec3 offset, Vec3 size, Color color) {
        return add(Primitive::Sphere, offset, size, color);
    }
    // A part hanging from `pivot`, turned by `turn` about it: an arm from the
    // shoulder, a door from its hinge. `hang` is where the part's centre sits from
    // the pivot before the turn.
    ShapePart& hinged(Primitive primitive, Vec3 pivot, Quat turn, Vec3 hang, Vec3 size,
                      Color color);
    ShapePart& mesh(std::shared_ptr<const Mesh> mesh, Color color);
    // Appends parts made elsewhere, moved by `offset` and turned by `turn`.
    void append(const PartList& parts, Vec3 offset = {}, Quat turn = {});

    std::array<float, 4>& memory() { return memory_; }
    PartList& parts() { return out_; }

private:
    PartList& out_;
    std::array<float, 4>& memory_;
};

using ShapeRecipe = std::function<void(const ShapeRequest&, ShapeBuilder&)>;

class ShapeLibrary {
public:
    struct Entry {
        ShapeRecipe recipe;
        bool animated = false;
    };
    // A second recipe of the same name replaces the first.
    void add(std::string name, ShapeRecipe recipe, bool animated = false);
    const Entry* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
