// Recipes of the street: the stop's shelter and sign, the toll plaza, the traffic
// signal, street lights, trees, sign posts, benches and markers.

#include <algorithm>
#include <array>
#include <cmath>

#include "content/shapes/shape_kit.h"
#include "content/shapes/shape_names.h"
#include "content/shapes/shapes.h"

namespace content::shape_kit {

namespace {

using engine::Primitive;
using engine::Quat;
using engine::ShapeBuilder;
using engine::ShapePart;
using engine::ShapeRequest;
using engine::Surface;
using engine::Vec3;

void compose_shelter(const ShapeRequest& r, ShapeBuilder& b) {
    const Color roof = paint(r.color, {0.14f, 0.4f, 0.86f, 1});
    const float w = r.size.x, h = r.size.y, l = r.size.z, bottom = -h / 2;
    const float pad = std::min(0.14f, 0.05f * h);
    const float back = -l / 2 + 0.12f;
    b.box({0, bottom + pad / 2, 0}, {w, pad, l}, kConcrete).surface = Surface::Paving;
    // Back and side walls of glass in a metal frame, open to the road (+z).
    const float wall_h = 0.78f * h;
    glass(b.box({0, bottom + pad + wall_h / 2, back}, {0.96f * w, wall_h, 0.04f},
                with_alpha(mixed(kGlass, {1, 1, 1, 1}, 0.4f), 0.45f)));
    for (const float side : {-1.0f, 1.0f}) {
        glass(b.box({side * 0.47f * w, bottom + pad + wall_h / 2, back + 0.3f * l},
                    {0.04f, wall_h, 0.55f * l},
                    with_alpha(mixed(kGlass, {1, 1, 1, 1}, 0.4f), 0.45f)));
        b.cylinder({side * 0.48f * w, 0, back}, {0.08f, h, 0.08f}, kMetal);
        b.cylinder({side * 0.48f * w, 0, l / 2 - 0.15f}, {0.08f, h, 0.08f}, kMetal);
    }
    b.box({0, h / 2 - 0.04f * h, 0}, {w, 0.08f * h, l}, roof);
    b.box({0, h / 2 - 0.1f * h, l / 2 - 0.02f}, {w, 0.06f * h, 0.04f}, scaled(roof, 0.7f));
    // A lit advertising panel at one end and the bench along the back.
    lamp(b.box({-0.47f * w + 0.05f, bottom + pad + 0.45f * h, back + 0.3f * l},
               {0.03f, 0.55f * h, 0.45f * l}, {0.95f, 0.92f, 0.8f, 1}));
    b.box({0.05f * w, bottom + pad + 0.45f, back + 0.28f}, {0.6f * w, 0.06f, 0.4f},
          {0.55f, 0.36f, 0.2f, 1});
    b.box({0.05f * w, bottom + pad + 0.2f, back + 0.28f}, {0.55f * w, 0.4f, 0.08f}, kMetal);
}

void compose_stop_sign(const ShapeRequest& r, ShapeBuilder& b) {
    const Color plate = paint(r.color, {0.14f, 0.4f, 0.86f, 1});
    const float h = r.size.y;
    const float side = std::min(0.6f, std::max(r.size.x, 0.3f));
    b.cylinder({0, 0, 0}, {0.08f, h, 0.08f}, kMetal);
    b.box({0, h / 2 - side / 2, 0.05f}, {side, side, 0.04f}, plate);
    // A white bus on the plate, both faces.
    for (const float z : {0.075f, 0.025f}) {
        lamp(b.box({0, h / 2 - side / 2 + 0.04f, z}, {0.6f * side, 0.32f * side, 0.01f},
                   {0.95f, 0.95f, 0.95f, 1}));
        b.box({0, h / 2 - side / 2 + 0.04f, z + (z > 0.05f ? 0.004f : -0.004f)},
              {0.5f * side, 0.1f * side, 0.01f}, plate);
    }
}

// A toll plaza across the road: islands with booths between the lanes, pillars,
// and a canopy resting on them just above the tallest bus. The size box spans the
// road (x), the canopy's top (y) and the canopy's depth (z); its bottom is the road.
struct TollPlazaPlan {
    float w, h, l, bottom, canopy_h, canopy_bottom, island_w, island_l, booth_h;
    std::array<float, 3> island_x;
};

TollPlazaPlan toll_plaza_plan(const Vec3& size) {
    TollPlazaPlan p;
    p.w = size.x, p.h = size.y, p.l = size.z, p.bottom = -p.h / 2;
    p.canopy_h = std::min(1.0f, 0.16f * p.h);
    p.canopy_bottom = p.h / 2 - p.canopy_h;
    p.island_w = std::min(1.4f, 0.1f * p.w), p.island_l = std::min(p.l - 1.2f, 7.0f);
    p.booth_h = std::min(2.7f, p.canopy_bottom - p.bottom - 0.6f);
    p.island_x = {-p.w / 2 + p.island_w / 2, 0.0f, p.w / 2 - p.island_w / 2};
    return p;
}

void compose_toll_plaza(const ShapeRequest& r, ShapeBuilder& b) {
    const Color canopy = paint(r.color, {0.95f, 0.56f, 0.14f, 1});
    const TollPlazaPlan plan = toll_plaza_plan(r.size);
    const auto [w, h, l, bottom, canopy_h, canopy_bottom, island_w, island_l, booth_h, xs] = plan;
    for (const float x : xs) {
        b.box({x, bottom + 0.12f, 0}, {island_w, 0.24f, island_l}, kConcrete);
        for (const float end : {-1.0f, 1.0f}) {
            ShapePart& nose = b.box({x, bottom + 0.2f, end * (island_l / 2 + 0.3f)},
                                    {island_w, 0.4f, 0.6f}, {0.1f, 0.1f, 0.1f, 1});
            nose.surface = Surface::Stripes;
            nose.detail = 0.3f;
            nose.color = {0.95f, 0.78f, 0.1f, 1};
        }
        // The booth: a white cabin with a glass band and a flat roof.
        const float booth_w = 0.8f * island_w, booth_l = std::min(2.4f, 0.6f * island_l);
        b.box({x, bottom + 0.24f + booth_h / 2, 0}, {booth_w, booth_h, booth_l},
              {0.93f, 0.93f, 0.9f, 1});
        glass(b.box({x, bottom + 0.24f + 0.62f * booth_h, 0},
                    {booth_w + 0.04f, 0.34f * booth_h, booth_l - 0.3f}, kGlass));
        b.box({x, bottom + 0.24f + booth_h + 0.06f, 0}, {booth_w + 0.3f, 0.12f, booth_l + 0.3f},
              scaled(canopy, 0.8f));
        // Pillars from the island to the canopy, fore and aft of the booth.
        for (const float z : {-0.42f * island_l, 0.42f * island_l}) {
            b.box({x, (bottom + 0.24f + canopy_bottom) / 2, z},
                  {0.45f, canopy_bottom - bottom - 0.24f, 0.45f}, kConcrete);
        }
        // The barrier arm, raised upright enough to clear a bus in the lane,
        // beside the booth on the lane's side.
        if (x < w / 2 - island_w) {
            const float arm = std::min(3.5f, 0.22f * w);
            ShapePart& bar =
                b.hinged(Primitive::Box, {x + island_w / 2, bottom + 1.1f, 0.45f * island_l},
                         Quat::axis_angle({0, 0, 1}, 84), {arm / 2, 0, 0}, {arm, 0.1f, 0.1f},
                         {0.85f, 0.1f, 0.1f, 1});
            bar.surface = Surface::Stripes;
        }
    }
    b.box({0, canopy_bottom + canopy_h / 2, 0}, {w, canopy_h, l}, canopy);
    for (const float side : {-1.0f, 1.0f}) {
        b.box({0, canopy_bottom + canopy_h / 2, side * (l / 2 + 0.012f)},
              {0.96f * w, 0.55f * canopy_h, 0.024f}, {0.1f, 0.42f, 0.24f, 1});
        // A lit lane sign over each lane.
        for (const float x : {-w / 4, w / 4}) {
            lamp(b.box({x, canopy_bottom + canopy_h / 2, side * (l / 2 + 0.03f)},
                       {0.7f, 0.35f * canopy_h, 0.02f}, {0.2f, 0.95f, 0.35f, 1}));
        }
    }
    lamp(b.box({0, canopy_bottom - 0.03f, 0}, {0.9f * w, 0.05f, 0.3f * l}, {1, 0.97f, 0.85f, 1}));
}

enum class Lamp { None, Red, Amber, Green };

// Which lamp the game lit, read from the colour it gave the signal.
Lamp lit_lamp(const Color& c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 0.15f) return Lamp::None;
    if (c.g > c.r && c.g >= c.b * 0.8f) return Lamp::Green;
    if (c.r >= c.g * 1.6f && c.r > c.b) return Lamp::Red;
    if (c.r > 0.5f && c.g > 0.3f && c.b < 0.4f) return Lamp::Amber;
    return Lamp::None;
}

// The housing of `size` centred at `centre`, with its three lamps on both faces;
// the one the game lit glows.
void signal_housing(ShapeBuilder& b, Vec3 centre, Vec3 size, Lamp lit) {
    b.box(centre, size, {0.1f, 0.1f, 0.11f, 1});
    const float d = std::min(size.x * 0.6f, size.y / 3.6f);
    const struct {
        Lamp lamp;
        Color color;
        float dy;
    } lamps[] = {{Lamp::Red, {1.0f, 0.12f, 0.1f, 1}, 1.1f * d},
                 {Lamp::Amber, {1.0f, 0.7f, 0.1f, 1}, 0},
                 {Lamp::Green, {0.15f, 0.95f, 0.3f, 1}, -1.1f * d}};
    for (const auto& lamp_row : lamps) {
        for (const float side : {-1.0f, 1.0f}) {
            // Lamps stand at most 4 cm proud of the housing's faces.
            const float z = centre.z + side * (size.z / 2 - d / 2 + std::min(0.04f, d / 2));
            ShapePart& p =
                b.sphere({centre.x, centre.y + lamp_row.dy, z}, {d, d, d},
                         lamp_row.lamp == lit ? lamp_row.color : scaled(lamp_row.color, 0.22f));
            p.unlit = lamp_row.lamp == lit;
        }
    }
}

void compose_signal(const ShapeRequest& r, ShapeBuilder& b) {
    const float w = r.size.x, h = r.size.y, l = r.size.z, bottom = -h / 2;
    const float pole = std::min(0.15f, 0.3f * std::min(w, l));
    b.cylinder({0, bottom + 0.375f * h, 0}, {pole, 0.75f * h, pole}, kMetal);
    const Vec3 housing{std::min(w, 0.45f), 0.25f * h, std::min(l, 0.35f)};
    signal_housing(b, {0, h / 2 - housing.y / 2, 0}, housing, lit_lamp(r.color));
}

void compose_signal_head(const ShapeRequest& r, ShapeBuilder& b) {
    signal_housing(b, {}, r.size, lit_lamp(r.color));
}

// A pole at the box's -x end and an arm along +x with the lamp at its tip.
void compose_street_light(const ShapeRequest& r, ShapeBuilder& b) {
    const float w = r.size.x, h = r.size.y, bottom = -h / 2;
    const float x0 = -w / 2 + 0.1f;
    b.cylinder({x0, 0, 0}, {0.16f, h, 0.16f}, kMetal);
    b.cylinder({x0, bottom + 0.4f, 0}, {0.3f, 0.8f, 0.3f}, kMetal);
    b.box({x0 + (w - 0.2f) / 2, h / 2 - 0.1f, 0}, {w - 0.2f, 0.1f, 0.1f}, kMetal);
    b.box({w / 2 - 0.35f, h / 2 - 0.2f, 0}, {0.7f, 0.14f, 0.32f}, kMetal);
    lamp(b.box({w / 2 - 0.35f, h / 2 - 0.28f, 0}, {0.6f, 0.03f, 0.26f}, {1.0f, 0.92f, 0.7f, 1}));
}

constexpr float kTrunkShare = 0.42f;  // of a tree's height

void compose_tree(const ShapeRequest& r, ShapeBuilder& b) {
    const Color leaves = paint(r.color, {0.2f, 0.5f, 0.22f, 1});
    const float w = r.size.x, h = r.size.y, bottom = -h / 2;
    const float trunk_h = kTrunkShare * h;
    b.cylinder({0, bottom + trunk_h / 2, 0}, {0.1f * w + 0.08f, trunk_h, 0.1f * w + 0.08f},
               {0.4f, 0.27f, 0.16f, 1});
    const float crown = h - trunk_h;
    const struct {
        float x, y, z, s;
        float shade;
    } blobs[] = {{0, 0.45f, 0, 1.0f, 1.0f},
                 {0.18f, 0.25f, 0.1f, 0.62f, 0.85f},
                 {-0.18f, 0.3f, -0.12f, 0.6f, 1.1f},
                 {0.05f, 0.78f, -0.05f, 0.55f, 1.15f}};
    for (const auto& blob : blobs) {
        ShapePart& p =
            b.sphere({blob.x * w, bottom + trunk_h + blob.y * crown, blob.z * w},
                     {blob.s * w, blob.s * 0.8f * crown, blob.s * w}, scaled(leaves, blob.shade));
        p.surface = Surface::Foliage;
    }
}

// A plate on a post: the plate fills the box's top, in the material's colour, with
// a white border and a white mark.
void compose_sign_post(const ShapeRequest& r, ShapeBuilder& b) {
    const Color plate = paint(r.color, {0.1f, 0.35f, 0.75f, 1});
    const float w = r.size.x, h = r.size.y;
    const float plate_h = std::min(0.8f * w, 0.4f * h);
    const float y = h / 2 - plate_h / 2;
    b.cylinder({0, -plate_h / 2, -0.05f}, {0.09f, h - plate_h, 0.09f}, kMetal);
    b.box({0, y, 0}, {w, plate_h, 0.05f}, {0.95f, 0.95f, 0.95f, 1});
    lamp(b.box({0, y, 0.03f}, {w - 0.12f, plate_h - 0.12f, 0.01f}, plate));
    lamp(b.box({0, y, 0.037f}, {0.5f * w, 0.14f * plate_h, 0.005f}, {0.97f, 0.97f, 0.97f, 1}));
    lamp(b.box({0, y + 0.25f * plate_h, 0.037f}, {0.14f * plate_h, 0.2f * plate_h, 0.005f},
               {0.97f, 0.97f, 0.97f, 1}));
}

void compose_bench(const ShapeRequest& r, ShapeBuilder& b) {
    const Color wood = paint(r.color, {0.55f, 0.36f, 0.2f, 1});
    const float w = r.size.x, h = r.size.y, l = r.size.z, bottom = -h / 2;
    b.box({0, bottom + 0.45f * h, 0}, {w, 0.06f, l}, wood);
    b.box({0, bottom + 0.78f * h, -l / 2 + 0.04f}, {w, 0.3f * h, 0.05f}, wood);
    for (const float side : {-1.0f, 1.0f})
        b.box({side * 0.42f * w, bottom + 0.22f * h, 0}, {0.06f, 0.44f * h, 0.8f * l}, kMetal);
}

void compose_marker(const ShapeRequest& r, ShapeBuilder& b) {
    const Color c = paint(r.color, {1.0f, 0.84f, 0.18f, 0.9f});
    const Vec3& s = r.size;
    const float ring_h = std::clamp(0.04f * s.y, 0.02f, 0.1f);
    lamp(b.cylinder({0, -s.y / 2 + ring_h / 2, 0}, {s.x, ring_h, s.z}, with_alpha(c, 1)));
    lamp(b.cylinder({}, {0.8f * s.x, s.y, 0.8f * s.z}, with_alpha(c, std::min(c.a, 0.3f))));
}

void compose_lamp(const ShapeRequest& r, ShapeBuilder& b) {
    lamp(b.box({}, r.size, with_alpha(paint(r.color, {1, 0.97f, 0.85f, 1}), 1)));
}

}  // namespace

void register_street(engine::ShapeLibrary& library) {
    library.add(std::string(shape::kShelter), compose_shelter);
    library.add(std::string(shape::kStopSign), compose_stop_sign);
    library.add(std::string(shape::kTollPlaza), compose_toll_plaza);
    library.add(std::string(shape::kSignal), compose_signal);
    library.add(std::string(shape::kSignalHead), compose_signal_head);
    library.add(std::string(shape::kStreetLight), compose_street_light);
    library.add(std::string(shape::kTree), compose_tree);
    library.add(std::string(shape::kSignPost), compose_sign_post);
    library.add(std::string(shape::kBench), compose_bench);
    library.add(std::string(shape::kMarker), compose_marker);
    library.add(std::string(shape::kLamp), compose_lamp);
}

}  // namespace content::shape_kit

namespace content {

std::vector<SolidBox> toll_plaza_islands(const engine::Vec3& size) {
    const shape_kit::TollPlazaPlan p = shape_kit::toll_plaza_plan(size);
    // The island, its booth and the pillars up to the booth's roof; the canopy
    // above stands clear of the tallest bus.
    const float top = p.bottom + 0.24f + p.booth_h + 0.12f;
    std::vector<SolidBox> out;
    for (const float x : p.island_x) {
        // The striped noses at both ends (0.6 m) are part of the island.
        // The booth's roof overhangs the island a little.
        const float wide = std::max(p.island_w, 0.8f * p.island_w + 0.3f);
        out.push_back({{x, (p.bottom + top) / 2, 0}, {wide, top - p.bottom, p.island_l + 1.2f}});
    }
    return out;
}

SolidBox toll_plaza_canopy(const engine::Vec3& size) {
    const shape_kit::TollPlazaPlan p = shape_kit::toll_plaza_plan(size);
    return {{0, p.canopy_bottom + p.canopy_h / 2, 0}, {p.w, p.canopy_h, p.l}};
}

SolidBox tree_crown(const engine::Vec3& size) {
    // The crown's blobs from the trunk's top up, about as wide as the tree.
    const float crown = (1 - shape_kit::kTrunkShare) * size.y;
    return {{0, size.y / 2 - crown / 2, 0}, {0.8f * size.x, crown, 0.8f * size.z}};
}

}  // namespace content
