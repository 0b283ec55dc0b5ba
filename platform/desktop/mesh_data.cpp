/*
 * Builds vertex and index lists for the unit shapes, and copies the engine's meshes into the same
 * layout. make_mesh() picks a builder, and the builders append through add_vertex() and
 * add_triangle(), so an index once returned stays valid while the mesh grows. Positions are
 * repeated wherever two surfaces meet with different normals, as at the box's edges and the
 * cylinder's rims. Each call builds a fresh mesh.
 */
#include "desktop/mesh_data.h"

#include <cmath>

namespace desktop {

namespace {

using engine::Vec3;

// Enough for round things at a game's distances; software rendering pays per triangle.
constexpr int kSegments = 12;
// An even count puts a ring on the equator (j = 3 of 6), which make_capsule() needs in order to
// double it.
constexpr int kRings = 6;

// The normal may have any length above zero: the cylinder's side passes vectors 0.5 long and
// relies on this to make them unit.
std::uint32_t add_vertex(MeshData& mesh, Vec3 p, Vec3 n) {
    const Vec3 u = n.normalized();
    mesh.vertices.push_back({p.x, p.y, p.z, u.x, u.y, u.z, p.x, p.z});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

void add_triangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A square of side 1 centred on `center`, facing `n`; u x v == n.
void add_face(MeshData& mesh, Vec3 center, Vec3 n, Vec3 u, Vec3 v) {
    // The first triangle's edges from i0 are u and u + v, and u x (u + v) = u x v = n; the
    // second's are u + v and v, which give n again. Swapping u and v would turn the face inward.
    const Vec3 hu = u * 0.5f, hv = v * 0.5f;
    const std::uint32_t i0 = add_vertex(mesh, center - hu - hv, n);
    const std::uint32_t i1 = add_vertex(mesh, center + hu - hv, n);
    const std::uint32_t i2 = add_vertex(mesh, center + hu + hv, n);
    const std::uint32_t i3 = add_vertex(mesh, center - hu + hv, n);
    add_triangle(mesh, i0, i1, i2);
    add_triangle(mesh, i0, i2, i3);
}

MeshData make_box() {
    MeshData mesh;
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    add_face(mesh, x * 0.5f, x, y, z);
    // On the negative sides the two in-plane axes trade places, since z x y = -x keeps the winding
    // outward.
    add_face(mesh, x * -0.5f, -x, z, y);
    add_face(mesh, y * 0.5f, y, z, x);
    add_face(mesh, y * -0.5f, -y, x, z);
    add_face(mesh, z * 0.5f, z, x, y);
    add_face(mesh, z * -0.5f, -z, y, x);
    return mesh;
}

MeshData make_plane() {
    MeshData mesh;
    add_face(mesh, {}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
    return mesh;
}

Vec3 ring_point(int i, float y) {
    // i may equal kSegments: the angle is then a full turn, back at point 0 up to rounding, so
    // callers need not wrap. i = 3 of 12 is a quarter turn and gives (0, y, 0.5).
    const float a = 2 * engine::kPi * static_cast<float>(i) / kSegments;
    return {0.5f * std::cos(a), y, 0.5f * std::sin(a)};
}

MeshData make_cylinder() {
    MeshData mesh;
    for (int i = 0; i < kSegments; ++i) {
        const Vec3 b0 = ring_point(i, -0.5f), b1 = ring_point(i + 1, -0.5f);
        const Vec3 t0 = ring_point(i, 0.5f), t1 = ring_point(i + 1, 0.5f);
        // The side's normals have no y part, and neighbouring segments get the same one at their
        // shared edge, so the side shades as round.
        const Vec3 n0{b0.x, 0, b0.z}, n1{b1.x, 0, b1.z};
        const std::uint32_t ib0 = add_vertex(mesh, b0, n0), it0 = add_vertex(mesh, t0, n0);
        const std::uint32_t ib1 = add_vertex(mesh, b1, n1), it1 = add_vertex(mesh, t1, n1);
        // At angle 0 the edge b0 to t0 runs along +y and b0 to b1 roughly along +z; y x z = +x,
        // which is outward.
        add_triangle(mesh, ib0, it0, ib1);
        add_triangle(mesh, ib1, it0, it1);
    }
    for (const float y : {0.5f, -0.5f}) {
        const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        const std::uint32_t center = add_vertex(mesh, {0, y, 0}, n);
        for (int i = 0; i < kSegments; ++i) {
            const std::uint32_t a = add_vertex(mesh, ring_point(i, y), n);
            const std::uint32_t b = add_vertex(mesh, ring_point(i + 1, y), n);
            // Rising angles turn from +x toward +z, and z x x = +y, so the top cap takes b before
            // a and the bottom cap the reverse.
            if (y > 0) {
                add_triangle(mesh, center, b, a);
            } else {
                add_triangle(mesh, center, a, b);
            }
        }
    }
    return mesh;
}

// Latitude rings from the bottom pole to the top one. A ring at latitude phi sits at
// height `centre_y(phi) + radius_y * sin(phi)`; the normal is that of the ellipsoid
// with radii 0.5, radius_y, 0.5.
template <class CentreY>
MeshData make_round(float radius_y, int rings, CentreY centre_y) {
    MeshData mesh;
    std::vector<float> latitudes;
    for (int j = 0; j <= rings; ++j) {
        latitudes.push_back(-engine::kPi / 2 +
                            engine::kPi * static_cast<float>(j) / static_cast<float>(rings));
    }
    // A capsule doubles its equator: one ring for each cap, the cylinder between.
    std::vector<std::pair<float, float>> ring_list;  // {latitude, centre y}
    // A latitude adds one ring for each centre it is given: a sphere's 7 latitudes make 7 rings, a
    // capsule's make 8.
    for (const float phi : latitudes) {
        for (const float cy : centre_y(phi)) ring_list.push_back({phi, cy});
    }
    // The last column repeats the first one's angle, so the index i + 1 below never has to wrap
    // back to 0.
    const int columns = kSegments + 1;
    for (const auto& [phi, cy] : ring_list) {
        for (int i = 0; i < columns; ++i) {
            const float theta = 2 * engine::kPi * static_cast<float>(i) / kSegments;
            const float c = std::cos(phi), s = std::sin(phi);
            const Vec3 p{0.5f * c * std::cos(theta), cy + radius_y * s, 0.5f * c * std::sin(theta)};
            // This is the offset from the ring's centre divided by each radius squared: 0.5 * c /
            // 0.25 = c / 0.5 across, and radius_y * s / radius_y² = s / radius_y upward.
            const Vec3 n{c * std::cos(theta) / 0.5f, s / radius_y, c * std::sin(theta) / 0.5f};
            add_vertex(mesh, p, n);
        }
    }
    const int ring_count = static_cast<int>(ring_list.size());
    for (int j = 0; j + 1 < ring_count; ++j) {
        for (int i = 0; i < kSegments; ++i) {
            // Vertices lie ring after ring, 13 to a ring: ring 2, column 5 is vertex 31.
            const auto at = [&](int r, int k) {
                return static_cast<std::uint32_t>(r * columns + k);
            };
            add_triangle(mesh, at(j, i), at(j + 1, i), at(j, i + 1));
            add_triangle(mesh, at(j, i + 1), at(j + 1, i), at(j + 1, i + 1));
        }
    }
    return mesh;
}

MeshData make_sphere() {
    return make_round(0.5f, kRings, [](float) { return std::vector<float>{0.0f}; });
}

MeshData make_capsule() {
    return make_round(0.25f, kRings, [](float phi) {
        // Rounding can leave the equator slightly off 0, hence the tolerance. The lower centre
        // comes first because rings run upward; reversed, the band between them would face inward.
        // The tips land at 0.25 + 0.25 = 0.5 and its mirror.
        if (std::fabs(phi) < 1e-6f) return std::vector<float>{-0.25f, 0.25f};
        return std::vector<float>{phi < 0 ? -0.25f : 0.25f};
    });
}

}  // namespace

MeshData make_mesh(engine::Primitive primitive) {
    switch (primitive) {
        case engine::Primitive::Box:
            return make_box();
        case engine::Primitive::Cylinder:
            return make_cylinder();
        case engine::Primitive::Plane:
            return make_plane();
        case engine::Primitive::Sphere:
            return make_sphere();
        case engine::Primitive::Capsule:
            return make_capsule();
        case engine::Primitive::Mesh:
            break;
    }
    // Primitive::Mesh ends here too, because an enum value carries no vertices; a box is drawn for
    // it.
    return make_box();
}

MeshData make_mesh(const engine::Mesh& source) {
    MeshData mesh;
    mesh.vertices.reserve(source.vertices.size());
    for (const engine::MeshVertex& v : source.vertices) {
        // Normals are copied as they come, not normalised as add_vertex() does.
        mesh.vertices.push_back({v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                 v.normal.z, v.uv.x, v.uv.y});
    }
    for (const std::uint32_t i : source.indices) {
        if (i < source.vertices.size()) mesh.indices.push_back(i);
    }
    // Integer division rounds down to whole triangles: 8 indices become 6.
    mesh.indices.resize(mesh.indices.size() / 3 * 3);
    return mesh;
}

}  // namespace desktop
