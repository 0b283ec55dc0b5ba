#pragma once
// Unit meshes of the engine's primitives, made on the CPU and uploaded once, and
// the engine's own meshes (shape.h) in the same vertex layout.
//
// Every mesh fits the cube -0.5..0.5 on each axis, so a renderer's size is its
// scale. Winding rule: for every triangle (a, b, c), (b - a) x (c - a) points
// along the outward normal (see gl_math.h for why the renderer then culls
// clockwise faces). The plane is the square y = 0 facing +y; the cylinder's and
// the capsule's axis is y. The capsule's end caps are half-ellipsoids shaped for
// a height of twice the width, the usual proportions of a standing figure, so
// that they come out round at that size.

#include <cstdint>
#include <vector>

#include "engine/render/shape.h"

namespace desktop {

struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;  // the surface coordinate: x and z of a unit primitive, a mesh's uv
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData make_mesh(engine::Primitive primitive);
// Indices past the vertices are dropped, and so is a last incomplete triangle.
MeshData make_mesh(const engine::Mesh& mesh);

}  // namespace desktop
