/*
 * Gives recipes the tools to write parts into a renderer's list, measures finished lists for
 * culling, and keeps the recipes by name.
 */
#include "engine/render/shape_library.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The radius of a sphere around a part: half its box's diagonal (a mesh's farthest
// vertex, scaled by its size).
float part_radius(const ShapePart& p) {
    // Rotation can be ignored because a sphere about the part's offset covers it at any turn. A
    // Mesh part without a mesh falls through to the box rule.
    if (p.primitive == Primitive::Mesh && p.mesh) {
        float r = 0;
        for (const MeshVertex& v : p.mesh->vertices)
            r = std::max(r, v.position.scaled(p.size).length());
        return r;
    }
    return p.size.length() * 0.5f;
}

}  // namespace

ShapeBounds bounds_of(const PartList& parts) {
    // Without this, the huge starting limits below would end up in the result.
    if (parts.empty()) return {};
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const ShapePart& p : parts) {
        const float r = part_radius(p);
        lo = {std::min(lo.x, p.offset.x - r), std::min(lo.y, p.offset.y - r),
              std::min(lo.z, p.offset.z - r)};
        hi = {std::max(hi.x, p.offset.x + r), std::max(hi.y, p.offset.y + r),
              std::max(hi.z, p.offset.z + r)};
    }
    // A sphere around the box around the parts' spheres, so it is generous: one unit cube has part
    // radius 0.866, a box 1.732 wide and a final radius of 1.5.
    return {(lo + hi) * 0.5f, (hi - lo).length() * 0.5f};
}

ShapePart& ShapeBuilder::add(Primitive primitive, Vec3 offset, Vec3 size, Color color) {
    // The returned reference lasts only until the next part is added, since the list may then move
    // its storage.
    ShapePart& p = out_.emplace_back();
    p.primitive = primitive;
    p.offset = offset;
    p.size = size;
    p.color = color;
    return p;
}

ShapePart& ShapeBuilder::hinged(Primitive primitive, Vec3 pivot, Quat turn, Vec3 hang, Vec3 size,
                                Color color) {
    // With no turn, pivot {1, 0, 0} and hang {0, -0.5, 0} put the centre at {1, -0.5, 0}.
    ShapePart& p = add(primitive, pivot + turn.rotate(hang), size, color);
    p.rotation = turn;
    return p;
}

ShapePart& ShapeBuilder::mesh(std::shared_ptr<const Mesh> mesh, Color color) {
    ShapePart& p = add(Primitive::Mesh, {}, Vec3::one(), color);
    p.mesh = std::move(mesh);
    return p;
}

void ShapeBuilder::append(const PartList& parts, Vec3 offset, Quat turn) {
    // Each part is copied because the source may be shared. It must not be the builder's own list,
    // which grows during the loop.
    for (ShapePart p : parts) {
        p.offset = offset + turn.rotate(p.offset);
        p.rotation = turn * p.rotation;
        out_.push_back(std::move(p));
    }
}

void ShapeLibrary::add(std::string name, ShapeRecipe recipe, bool animated) {
    entries_.insert_or_assign(std::move(name), Entry{std::move(recipe), animated});
}

const ShapeLibrary::Entry* ShapeLibrary::find(std::string_view name) const {
    const auto it = entries_.find(name);
    // The pointer stays good when other recipes are added, as a map does not move its entries.
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ShapeLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

}  // namespace engine
