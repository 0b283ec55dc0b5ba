// Recipes of the countryside: houses, barns and a church with pitched roofs,
// trees of several kinds, bushes. Map: 1. the meshes a box cannot make (a cone,
// a roof's prism); 2. buildings; 3. trees and bushes.

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "content/shapes/shape_kit.h"
#include "content/shapes/shape_names.h"

namespace content::shape_kit {

namespace {

using engine::Mesh;
using engine::MeshVertex;
using engine::Primitive;
using engine::Quat;
using engine::ShapeBuilder;
using engine::ShapePart;
using engine::ShapeRequest;
using engine::Surface;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = 3.14159265f;

// --- 1. meshes -------------------------------------------------------------------

void triangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const auto& [p, n] : {std::pair{a, na}, std::pair{b, nb}, std::pair{c, nc}})
        m.vertices.push_back({p, n, Vec2{p.x, p.z}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A cone in the unit box: its base a circle of `sides` on the bottom face, its
// tip at the top's centre. Few sides make a pyramid, shaded flat.
std::shared_ptr<const Mesh> make_cone(int sides) {
    auto m = std::make_shared<Mesh>();
    const Vec3 tip{0, 0.5f, 0};
    const bool smooth = sides > 6;
    const auto normal_at = [](float a) {
        return Vec3{std::cos(a), 0.5f, std::sin(a)}.normalized();
    };
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides) + kPi / 4;
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides) + kPi / 4;
        const Vec3 p0{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)};
        const Vec3 p1{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)};
        const Vec3 mid = normal_at((a0 + a1) / 2);
        triangle(*m, p0, tip, p1, smooth ? normal_at(a0) : mid, mid, smooth ? normal_at(a1) : mid);
    }
    return m;
}

// A roof's volume in the unit box: the ridge along z at the top, the eaves along
// the bottom's x edges; the gable ends face along z.
std::shared_ptr<const Mesh> make_prism() {
    auto m = std::make_shared<Mesh>();
    const Vec3 l0{-0.5f, -0.5f, -0.5f}, l1{-0.5f, -0.5f, 0.5f};
    const Vec3 r0{0.5f, -0.5f, -0.5f}, r1{0.5f, -0.5f, 0.5f};
    const Vec3 t0{0, 0.5f, -0.5f}, t1{0, 0.5f, 0.5f};
    const Vec3 nl = Vec3{-1, 0.5f, 0}.normalized(), nr = Vec3{1, 0.5f, 0}.normalized();
    const Vec3 front{0, 0, 1}, back{0, 0, -1};
    triangle(*m, l0, l1, t1, nl, nl, nl);
    triangle(*m, l0, t1, t0, nl, nl, nl);
    triangle(*m, r0, t0, t1, nr, nr, nr);
    triangle(*m, r0, t1, r1, nr, nr, nr);
    triangle(*m, l1, r1, t1, front, front, front);
    triangle(*m, l0, t0, r0, back, back, back);
    return m;
}

const std::shared_ptr<const Mesh>& cone() {
    static const std::shared_ptr<const Mesh> mesh = make_cone(10);
    return mesh;
}
const std::shared_ptr<const Mesh>& pyramid() {
    static const std::shared_ptr<const Mesh> mesh = make_cone(4);
    return mesh;
}
const std::shared_ptr<const Mesh>& prism() {
    static const std::shared_ptr<const Mesh> mesh = make_prism();
    return mesh;
}

ShapePart& mesh_part(ShapeBuilder& b, const std::shared_ptr<const Mesh>& mesh, Vec3 at, Vec3 size,
                     Color c) {
    ShapePart& p = b.mesh(mesh, c);
    p.offset = at;
    p.size = size;
    return p;
}

// --- 2. buildings ------------------------------------------------------------------

// Red and brown walls are brick; the rest plaster.
bool looks_brick(const Color& c) {
    return c.r > 1.35f * c.g && c.r > 1.5f * c.b;
}

// Walls, a pitched roof of tiles over gables in the walls' colour, the ridge
// along z; the roof's eaves and verges overhang the walls to the box's edges.
struct Walls {
    Color colour;
    Surface surface;
    float share;   // of the height, the rest is roof
    float storey;  // for a facade's windows
};

void pitched_building(ShapeBuilder& b, Vec3 size, const Walls& walls, Color roof) {
    constexpr float kOverhang = 0.25f, kTiles = 0.14f;
    const float w = size.x, h = size.y, l = size.z, bottom = -h / 2;
    const float wi = w - 2 * kOverhang, li = l - 2 * kOverhang;
    const float wall_h = walls.share * h, ridge = h / 2 - 0.08f, roof_h = ridge - bottom - wall_h;
    ShapePart& body = b.box({0, bottom + wall_h / 2, 0}, {wi, wall_h, li}, walls.colour);
    body.surface = walls.surface;
    body.detail = walls.storey;
    mesh_part(b, prism(), {0, bottom + wall_h + roof_h / 2, 0}, {wi, roof_h, li}, walls.colour);
    const float slope = std::atan2(roof_h, wi / 2);
    const float run = w / 2 / std::cos(slope);
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 mid{side * w / 4, ridge - w / 4 * std::tan(slope), 0};
        const Vec3 up{-side * std::sin(slope), std::cos(slope), 0};
        ShapePart& tiles = b.box(mid + up * (kTiles / 2), {run, kTiles, l}, roof);
        tiles.rotation = Quat::axis_angle({0, 0, 1}, -side * slope * 180 / kPi);
        tiles.surface = Surface::Roof;
    }
}

void compose_house(const ShapeRequest& r, ShapeBuilder& b) {
    const Color wall = paint(r.color, {0.93f, 0.88f, 0.76f, 1});
    const Surface face = looks_brick(wall) ? Surface::Brick : Surface::Windows;
    pitched_building(b, r.size, {wall, face, 0.6f, 2.7f}, {0.58f, 0.24f, 0.16f, 1});
    const Vec3& s = r.size;
    b.box({0.22f * s.x, 0.3f * s.y, -0.2f * s.z}, {0.6f, 0.3f * s.y, 0.6f}, {0.55f, 0.3f, 0.22f, 1})
        .surface = Surface::Brick;
}

// A barn: tall plank walls with big doors at the gable ends, a dark roof.
void compose_barn(const ShapeRequest& r, ShapeBuilder& b) {
    const Color wall = paint(r.color, {0.62f, 0.16f, 0.12f, 1});
    const Vec3& s = r.size;
    constexpr float kShare = 0.55f;
    pitched_building(b, s, {wall, Surface::Plain, kShare, 0}, {0.3f, 0.31f, 0.33f, 1});
    const float wall_h = kShare * s.y, bottom = -s.y / 2, door_h = 0.8f * wall_h;
    const Color white{0.92f, 0.9f, 0.85f, 1};
    for (const float side : {-1.0f, 1.0f}) {
        const float z = side * (s.z / 2 - 0.22f);
        b.box({0, bottom + door_h / 2, z}, {0.45f * s.x, door_h, 0.05f}, scaled(wall, 0.75f));
        b.box({0, bottom + door_h / 2, z + side * 0.02f}, {0.45f * s.x, 0.12f, 0.05f}, white);
        b.box({0, bottom + door_h + 0.06f, z}, {0.47f * s.x, 0.12f, 0.06f}, white);
    }
}

// A church: a nave, and a tower with its spire at the gable end toward -z.
void compose_church(const ShapeRequest& r, ShapeBuilder& b) {
    const Color wall = paint(r.color, {0.86f, 0.84f, 0.78f, 1});
    const Vec3& s = r.size;
    const float bottom = -s.y / 2;
    const float nave_h = 0.45f * s.y, tower_w = 0.42f * s.x, tower_h = 0.68f * s.y;
    // The spire's square base spans the tower (the pyramid's corners are on its box's
    // axes' diagonals), its box reaching past the tower's faces.
    const float spire = 1.41f * tower_w, tz = -s.z / 2 + spire / 2;
    const float nave_l = s.z / 2 - (tz + tower_w / 2) + 0.3f;
    engine::PartList body;
    ShapeBuilder in(body, b.memory());
    pitched_building(in, {s.x, nave_h, nave_l}, {wall, Surface::Windows, 0.6f, 0.6f * nave_h},
                     {0.34f, 0.34f, 0.4f, 1});
    b.append(body, {0, bottom + nave_h / 2, s.z / 2 - nave_l / 2});
    b.box({0, bottom + tower_h / 2, tz}, {tower_w, tower_h, tower_w}, wall).surface =
        Surface::Windows;
    b.box({0, bottom + tower_h - 1.2f, tz}, {tower_w + 0.05f, 0.9f, tower_w + 0.05f},
          {0.2f, 0.2f, 0.22f, 1});
    mesh_part(b, pyramid(), {0, bottom + tower_h + (s.y - tower_h) / 2, tz},
              {spire, s.y - tower_h, spire}, {0.3f, 0.36f, 0.38f, 1});
}

// --- 3. trees and bushes ---------------------------------------------------------

constexpr Color kBark{0.36f, 0.25f, 0.16f, 1};

// A fir: a straight trunk under tiers of cones, each narrower than the one below.
void compose_conifer(const ShapeRequest& r, ShapeBuilder& b) {
    const Color needles = paint(r.color, {0.12f, 0.32f, 0.18f, 1});
    const float w = r.size.x, h = r.size.y, bottom = -h / 2;
    b.cylinder({0, bottom + 0.15f * h, 0}, {0.08f * w + 0.1f, 0.3f * h, 0.08f * w + 0.1f}, kBark);
    const struct {
        float y, width, tall, shade;
    } tiers[] = {
        {0.38f, 1.0f, 0.45f, 0.9f}, {0.58f, 0.75f, 0.4f, 1.0f}, {0.78f, 0.48f, 0.36f, 1.1f}};
    for (const auto& t : tiers) {
        mesh_part(b, cone(), {0, bottom + t.y * h, 0}, {t.width * w, t.tall * h, t.width * w},
                  scaled(needles, t.shade))
            .surface = Surface::Foliage;
    }
}

// A birch: a slim white trunk with dark marks and a light, narrow crown.
void compose_birch(const ShapeRequest& r, ShapeBuilder& b) {
    const Color leaves = paint(r.color, {0.42f, 0.6f, 0.24f, 1});
    const float w = r.size.x, h = r.size.y, bottom = -h / 2;
    const float trunk = 0.06f * w + 0.1f;
    b.cylinder({0, bottom + 0.35f * h, 0}, {trunk, 0.7f * h, trunk}, {0.9f, 0.89f, 0.84f, 1});
    for (const float y : {0.12f, 0.25f, 0.33f, 0.47f})
        b.cylinder({0, bottom + y * h, 0}, {trunk * 1.04f, 0.012f * h, trunk * 1.04f},
                   {0.12f, 0.12f, 0.12f, 1});
    const struct {
        float x, y, s;
    } blobs[] = {{0, 0.72f, 0.8f}, {0.12f, 0.55f, 0.65f}, {-0.1f, 0.88f, 0.5f}};
    for (const auto& blob : blobs) {
        b.sphere({blob.x * w, bottom + blob.y * h, 0}, {blob.s * w, blob.s * 0.42f * h, blob.s * w},
                 leaves)
            .surface = Surface::Foliage;
    }
}

// A bush: a few clumps of leaves on the ground.
void compose_bush(const ShapeRequest& r, ShapeBuilder& b) {
    const Color leaves = paint(r.color, {0.22f, 0.42f, 0.18f, 1});
    const Vec3& s = r.size;
    b.sphere({0, 0, 0}, s, leaves).surface = Surface::Foliage;
    b.sphere({0.12f * s.x, -0.15f * s.y, 0.1f * s.z}, s * 0.7f, scaled(leaves, 1.12f)).surface =
        Surface::Foliage;
}

}  // namespace

void register_country(engine::ShapeLibrary& library) {
    library.add(std::string(shape::kHouse), compose_house);
    library.add(std::string(shape::kBarn), compose_barn);
    library.add(std::string(shape::kChurch), compose_church);
    library.add(std::string(shape::kConifer), compose_conifer);
    library.add(std::string(shape::kBirch), compose_birch);
    library.add(std::string(shape::kBush), compose_bush);
}

}  // namespace content::shape_kit
