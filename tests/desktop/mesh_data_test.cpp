#include "desktop/mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Primitive;
using engine::Vec3;

namespace {

Vec3 pos(const desktop::Vertex& v) {
    return {v.px, v.py, v.pz};
}
Vec3 normal(const desktop::Vertex& v) {
    return {v.nx, v.ny, v.nz};
}

}  // namespace

// The renderer scales unit meshes by a renderer's size and culls by one winding
// rule; a mesh outside the unit box, or a face wound the wrong way, shows as a
// shape of the wrong size or a hole.
TEST(MeshData, EveryPrimitiveFitsTheUnitBoxAndFacesOutward) {
    struct Case {
        Primitive primitive;
        bool closed;
    };
    const Case cases[] = {{Primitive::Box, true},
                          {Primitive::Cylinder, true},
                          {Primitive::Plane, false},
                          {Primitive::Sphere, true},
                          {Primitive::Capsule, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.primitive));
        const desktop::MeshData mesh = desktop::make_mesh(c.primitive);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
        for (const desktop::Vertex& v : mesh.vertices) {
            EXPECT_NEAR(normal(v).length(), 1, 1e-4);
            lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
            hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
        }
        EXPECT_NEAR(lo.x, -0.5, 1e-5);
        EXPECT_NEAR(hi.x, 0.5, 1e-5);
        EXPECT_NEAR(lo.z, -0.5, 1e-5);
        EXPECT_NEAR(hi.z, 0.5, 1e-5);
        EXPECT_NEAR(hi.y, c.primitive == Primitive::Plane ? 0.0 : 0.5, 1e-5);
        int wrong = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& b = mesh.vertices[mesh.indices[i + 1]];
            const auto& d = mesh.vertices[mesh.indices[i + 2]];
            const Vec3 face = (pos(b) - pos(a)).cross(pos(d) - pos(a));
            if (face.length() < 1e-7f) continue;  // the poles' slivers
            const Vec3 shading = normal(a) + normal(b) + normal(d);
            const Vec3 centre = (pos(a) + pos(b) + pos(d)) / 3;
            if (face.dot(shading) <= 0) ++wrong;
            if (c.closed && face.dot(centre) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A mesh the game made is taken as it is, with its surface coordinates; indices
// past its vertices and a last incomplete triangle are dropped, not drawn.
TEST(MeshData, AGameMeshKeepsItsUvsAndDropsBadIndices) {
    engine::Mesh m;
    m.vertices = {{{0, 0, 0}, {0, 1, 0}, {-6, 0}},
                  {{0, 0, 5}, {0, 1, 0}, {-6, 5}},
                  {{1, 0, 5}, {0, 1, 0}, {6, 5}}};
    m.indices = {0, 1, 2, 0, 2, 9, 1};
    const desktop::MeshData d = desktop::make_mesh(m);
    ASSERT_EQ(d.vertices.size(), 3u);
    EXPECT_FLOAT_EQ(d.vertices[2].u, 6);
    EXPECT_FLOAT_EQ(d.vertices[1].v, 5);
    EXPECT_EQ(d.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 1}));
}
