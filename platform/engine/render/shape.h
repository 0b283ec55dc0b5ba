#pragma once
// What a front end can draw: parts, each one primitive (or a mesh) of a size,
// placed by an offset and a rotation, with a colour and a procedural surface.
// A renderer's look is a list of parts: its own primitive, a fixed list it was
// given, or what a named recipe of the world's shape library makes of it
// (shape_library.h). The engine knows how to draw, never what: the game's
// recipes live with the game's content.
//
// Frames: a part's offset, size and rotation are in the renderer's own space
// (after its local offset and rotation, before its object's transform). Unit
// primitives fill the cube -0.5..0.5, so a part's size is its extent; a mesh's
// vertices are in metres and are scaled by the part's size.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render/color.h"

namespace engine {

enum class Primitive : std::uint8_t { Box, Cylinder, Plane, Sphere, Capsule, Mesh };

// Procedural surfaces, all tiled in metres of the part so that they look the same
// whatever a part's size. Horizontal surfaces use the part's surface coordinate
// (a mesh's uv, else local x and z); facades use the vertical faces.
enum class Surface : std::uint8_t {
    Plain,
    Asphalt,  // dark, edge lines and a dashed centre line along the surface's length
    Grass,    // mottled green that shows motion over it, no tiles
    Glass,    // dark with a sheen
    Stripes,  // light bands across x (barrier arms, zebra crossings), `detail` wide
    Windows,  // a plaster facade: rows of lit and dark windows on vertical faces, doors
              // and shop fronts at street level, `detail` a storey high
    Paving,   // slabs in a grid, `detail` wide
    Foliage,  // clumped leaves
    Brick,    // a brick facade with windows (as Windows), `detail` a storey high
    Roof,     // tiles in courses down a pitched roof's faces; gravel on a flat top
    Field,    // crop rows along z in the part's colour over bare soil, `detail` apart
    Water,    // ripples with the sky's sheen
};

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;  // the surface coordinate, in metres
};

// Triangles; for each (a, b, c), (b - a) x (c - a) points out of the surface.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct ShapePart {
    Primitive primitive = Primitive::Box;
    Vec3 offset{};
    Vec3 size = Vec3::one();
    Quat rotation{};
    Color color = Color::white();
    Surface surface = Surface::Plain;
    float detail = 0;    // a number the surface reads (see Surface); 0 picks its default
    bool unlit = false;  // lamps and markers glow at their own colour
    std::shared_ptr<const Mesh> mesh;  // drawn when primitive is Mesh
};

using PartList = std::vector<ShapePart>;

// A sphere around parts, in their frame, for culling.
struct ShapeBounds {
    Vec3 centre{};
    float radius = 0;
};
ShapeBounds bounds_of(const PartList& parts);

}  // namespace engine
