#pragma once
// Unit meshes of the engine's primitives, made on the CPU and uploaded once.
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

#include "engine/render/renderer.h"

namespace desktop {

struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData make_mesh(engine::Primitive primitive);

}  // namespace desktop
