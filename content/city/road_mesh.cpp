#include "content/city/road_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

namespace {

using engine::Mesh;
using engine::MeshVertex;
using engine::Vec2;
using engine::Vec3;

// Sharper bends than this are cut short rather than mitred to a spike.
constexpr float kMaxMitre = 3.0f;

// The right-hand direction at each point, scaled so that an offset along it keeps
// its distance from both segments (the mitre).
std::vector<Vec3> mitres(const RoadLine& line) {
    const auto& p = line.points();
    std::vector<Vec3> out(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec3 in = i > 0 ? (p[i] - p[i - 1]).normalized() : (p[1] - p[0]).normalized();
        const Vec3 ahead =
            i + 1 < p.size() ? (p[i + 1] - p[i]).normalized() : (p[i] - p[i - 1]).normalized();
        const Vec3 r_in = RoadLine::right_of(in), r_out = RoadLine::right_of(ahead);
        Vec3 m = (r_in + r_out).normalized();
        if (m.length() < 0.5f) m = r_in;  // a full turn back: no mitre to speak of
        const float k = std::min(kMaxMitre, 1.0f / std::max(m.dot(r_in), 1e-3f));
        out[i] = m * k;
    }
    return out;
}

// Quads between two rows of vertices, row a then row b, point by point. With
// `flip` the other face shows.
void strip(Mesh& mesh, std::uint32_t a0, std::uint32_t b0, std::size_t n, bool flip) {
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t a = a0 + i, a1 = a0 + i + 1, b = b0 + i, b1 = b0 + i + 1;
        if (!flip) {
            mesh.indices.insert(mesh.indices.end(), {a, a1, b1, a, b1, b});
        } else {
            mesh.indices.insert(mesh.indices.end(), {a, b1, a1, a, b, b1});
        }
    }
}

// A row of vertices `offset` right of the line at height `y`. A row of a top faces
// up (side 0); a row of a side face looks along the mitre, right (+1) or left (-1).
std::uint32_t row(Mesh& mesh, const RoadLine& line, const std::vector<Vec3>& m, float offset,
                  float y, int facing = 0) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const auto& p = line.points();
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec3 at = p[i] + m[i] * offset + Vec3{0, y, 0};
        const Vec3 normal =
            facing == 0 ? Vec3{0, 1, 0} : m[i].normalized() * static_cast<float>(facing);
        mesh.vertices.push_back({at, normal, Vec2{facing == 0 ? offset : y, line.distances()[i]}});
    }
    return first;
}

}  // namespace

std::shared_ptr<const Mesh> ribbon(const RoadLine& line, float from, float to, float y) {
    auto mesh = std::make_shared<Mesh>();
    if (line.points().size() < 2) return mesh;
    const std::vector<Vec3> m = mitres(line);
    const std::uint32_t left = row(*mesh, line, m, std::min(from, to), y);
    const std::uint32_t right = row(*mesh, line, m, std::max(from, to), y);
    // Row `left` then `right` (the right-hand side): (ahead) x (right) faces up.
    strip(*mesh, left, right, line.points().size(), false);
    return mesh;
}

std::shared_ptr<const Mesh> pavement(const RoadLine& line, int side, float inner, float outer,
                                     float height) {
    auto mesh = std::make_shared<Mesh>();
    const std::size_t n = line.points().size();
    if (n < 2) return mesh;
    const std::vector<Vec3> m = mitres(line);
    const float s = side >= 0 ? 1.0f : -1.0f;
    const float near_edge = s * inner, far_edge = s * outer;
    const float lo = std::min(near_edge, far_edge), hi = std::max(near_edge, far_edge);
    const std::uint32_t top_lo = row(*mesh, line, m, lo, height);
    const std::uint32_t top_hi = row(*mesh, line, m, hi, height);
    strip(*mesh, top_lo, top_hi, n, false);
    // The faces on both edges: the one at `lo` looks left (-right), at `hi` right.
    for (const bool at_hi : {false, true}) {
        const float off = at_hi ? hi : lo;
        const int facing = at_hi ? 1 : -1;
        const std::uint32_t bottom = row(*mesh, line, m, off, 0, facing);
        const std::uint32_t top = row(*mesh, line, m, off, height, facing);
        // Bottom row then top row: (ahead) x (up) faces left; flipped it faces right.
        strip(*mesh, bottom, top, n, at_hi);
    }
    return mesh;
}

}  // namespace content
