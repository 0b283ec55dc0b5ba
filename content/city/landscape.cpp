// The country levels' scenery. Map of this file:
//   1. placing along the road: spots beside it, single parts, trees of each kind
//   2. the pieces: fields, farmsteads, houses, a church, a river and its bridge,
//      a forest, dry grass, walled pastures, hills
//   3. each landscape as an arrangement of the pieces

#include "content/city/landscape.h"

#include <array>
#include <cmath>

#include "content/city/placement.h"
#include "content/city/road_line.h"
#include "content/shapes/shape_names.h"

namespace content {

namespace {

using engine::Color;
using engine::PartList;
using engine::Primitive;
using engine::ShapePart;
using engine::Surface;
using engine::Vec3;
using placement::Baker;
using placement::chance;
using placement::Clearance;
using placement::Rng;
using placement::uniform;
using placement::vary;

// --- 1. placing --------------------------------------------------------------------

// Views onto a stop, a crossing or a finish reach this far from their spot: what
// is tall stays out of them.
constexpr float kViewClear = 30.0f;

struct Land {
    const RoadLine& line;
    const Clearance& clear;
    Rng& rng;
    Baker& bake;
    float half;

    struct At {
        Vec3 point, heading, right;
        float facing_road() const { return RoadLine::yaw_of(right * -1.0f); }
    };
    // `offset` metres to `side` (1 right, -1 left) of the road at `along`.
    At at(float along, int side, float offset) const {
        const RoadLine::Spot s = line.at(along);
        const Vec3 right = RoadLine::right_of(s.heading) * static_cast<float>(side);
        return {s.point + right * offset, s.heading, right};
    }
    // Whether something `reach` wide may stand at `p`, keeping `verge` metres of
    // the road's edge free.
    bool open(Vec3 p, float reach, float verge = 3) const {
        return clear.open(p, half + verge + reach, kViewClear + reach);
    }
    float length() const { return line.length(); }
};

ShapePart part(Primitive primitive, Vec3 offset, Vec3 size, Color c, Surface s = Surface::Plain,
               float detail = 0) {
    ShapePart p;
    p.primitive = primitive;
    p.offset = offset;
    p.size = size;
    p.color = c;
    p.surface = s;
    p.detail = detail;
    return p;
}

enum class Tree { Broadleaf, Conifer, Birch, Acacia, Willow };

// A tree of `kind`, `h` tall, its foot at `feet`; nothing where it may not stand.
void tree(Land& l, Tree kind, Vec3 feet, float h) {
    struct Look {
        std::string_view shape;
        float width;  // of the height
        Color leaf;
    };
    static constexpr std::array<Look, 5> kLooks{{{shape::kTree, 0.55f, {0.2f, 0.45f, 0.2f, 1}},
                                                 {shape::kConifer, 0.4f, {0.12f, 0.32f, 0.18f, 1}},
                                                 {shape::kBirch, 0.36f, {0.42f, 0.6f, 0.24f, 1}},
                                                 {shape::kTree, 1.3f, {0.38f, 0.48f, 0.2f, 1}},
                                                 {shape::kTree, 0.85f, {0.45f, 0.58f, 0.36f, 1}}}};
    const Look& look = kLooks[static_cast<std::size_t>(kind)];
    const float w = look.width * h;
    if (!l.open(feet, w / 2)) return;
    const float crown_h = kind == Tree::Acacia ? 0.75f * h : h;
    l.bake.add_shape(look.shape, {w, crown_h, w}, vary(l.rng, look.leaf, 0.18f), feet,
                     uniform(l.rng, 0, 360));
}

Tree mixed_wood(Rng& rng) {
    const float r = uniform(rng, 0, 1);
    return r < 0.55f ? Tree::Conifer : r < 0.82f ? Tree::Broadleaf : Tree::Birch;
}

// --- 2. the pieces -----------------------------------------------------------------

// Crops as they look in summer: ripe wheat, barley, young wheat, rapeseed in
// flower, potatoes, maize, and a ploughed field's bare ridges.
constexpr std::array<Color, 7> kCrops{{{0.8f, 0.68f, 0.34f, 1},
                                       {0.76f, 0.71f, 0.45f, 1},
                                       {0.36f, 0.54f, 0.2f, 1},
                                       {0.92f, 0.82f, 0.16f, 1},
                                       {0.28f, 0.45f, 0.2f, 1},
                                       {0.32f, 0.52f, 0.2f, 1},
                                       {0.46f, 0.34f, 0.22f, 1}}};
constexpr Color kHedge{0.18f, 0.38f, 0.16f, 1};

// A field in rows behind its hedge, `d` deep, its near edge `setback` from the
// road's edge; false where it would not fit.
bool field(Land& l, float along, int side, float w, float d, float setback) {
    const Land::At a = l.at(along + w / 2, side, l.half + setback + d / 2);
    for (const float u : {-0.5f, 0.5f}) {
        for (const float v : {-0.5f, 0.5f}) {
            const Vec3 corner = a.point + a.heading * (u * w) + a.right * (v * d);
            if (!l.clear.open(corner, l.half + 2, 12)) return false;
        }
    }
    if (!l.clear.open(a.point, l.half + setback + d / 2 - 1, 18)) return false;
    PartList parts;
    const Color crop = vary(l.rng, kCrops[l.rng() % kCrops.size()], 0.06f);
    parts.push_back(part(Primitive::Box, {0, 0.03f, 0}, {w, 0.06f, d}, crop, Surface::Field,
                         uniform(l.rng, 0.65f, 1.1f)));
    parts.push_back(
        part(Primitive::Box, {0, 0.7f, -d / 2 - 0.6f}, {w, 1.4f, 1.2f}, kHedge, Surface::Foliage));
    l.bake.add(parts, a.point, a.facing_road());
    // Now and then an oak grown out of the hedge.
    if (chance(l.rng, 0.5f)) {
        const Vec3 oak =
            a.point - a.right * (d / 2 + 0.6f) + a.heading * uniform(l.rng, -w / 3, w / 3);
        tree(l, Tree::Broadleaf, oak, uniform(l.rng, 8, 12));
    }
    return true;
}

// Fields one after the other along a side, from `from` to `to` along the road.
void fields(Land& l, int side, float from, float to, float setback) {
    for (float along = from + uniform(l.rng, 0, 15); along < to;) {
        const float w = uniform(l.rng, 40, 80), d = uniform(l.rng, 30, 60);
        // Where a fail zone's rough ground or a hill leaves less room, a narrower
        // strip beyond the rough ground.
        const bool placed = field(l, along, side, w, d, setback) ||
                            field(l, along, side, w, 0.45f * d, setback + 9);
        along += (placed ? w : 0.5f * w) + uniform(l.rng, 3, 8);
    }
}

// A farmhouse, its barn and silo, hay bales: set well back, facing the road.
void farmstead(Land& l, float along, int side) {
    const Land::At a = l.at(along, side, l.half + 40);
    if (!l.open(a.point, 18, 12)) return;
    const float yaw = a.facing_road();
    l.bake.add_shape(shape::kHouse, {8, 8, 10}, vary(l.rng, {0.93f, 0.88f, 0.76f, 1}, 0.05f),
                     a.point, yaw);
    l.bake.add_shape(shape::kBarn, {11, 9, 17}, Color::white(),
                     a.point + a.heading * 15.0f + a.right * 4.0f, yaw + 90);
    PartList yard;
    yard.push_back(
        part(Primitive::Cylinder, {0, 6, 0}, {3.6f, 12, 3.6f}, {0.72f, 0.74f, 0.76f, 1}));
    yard.push_back(
        part(Primitive::Sphere, {0, 12, 0}, {3.6f, 1.6f, 3.6f}, {0.6f, 0.62f, 0.65f, 1}));
    for (int k = 0; k < 4; ++k) {
        yard.push_back(part(Primitive::Cylinder, {4.5f + 1.9f * static_cast<float>(k), 0.6f, 3},
                            {1.6f, 1.2f, 1.6f}, {0.86f, 0.74f, 0.36f, 1}));
    }
    yard.push_back(part(Primitive::Box, {6, 0.02f, 0}, {22, 0.04f, 20}, {0.48f, 0.42f, 0.32f, 1},
                        Surface::Paving, 1.6f));
    l.bake.add(yard, a.point - a.heading * 10.0f + a.right * 5.0f, yaw);
}

constexpr std::array<Color, 6> kCottageWalls{{{0.94f, 0.9f, 0.8f, 1},
                                              {0.96f, 0.95f, 0.92f, 1},
                                              {0.95f, 0.86f, 0.6f, 1},
                                              {0.68f, 0.34f, 0.26f, 1},
                                              {0.78f, 0.82f, 0.84f, 1},
                                              {0.88f, 0.72f, 0.58f, 1}}};

// A house in its garden: a hedge `setback` from the road's edge, the lawn, the
// house 4 m behind the hedge, a tree behind it.
void house(Land& l, float along, int side, float setback) {
    const float w = uniform(l.rng, 7, 9.5f), d = uniform(l.rng, 7.5f, 10),
                h = uniform(l.rng, 6.5f, 8.5f);
    const Land::At a = l.at(along, side, l.half + setback + 4.5f + d / 2);
    if (!l.open(a.point, d / 2 + 4, setback)) return;
    const float yaw = a.facing_road();
    const Color wall = kCottageWalls[l.rng() % kCottageWalls.size()];
    l.bake.add_shape(shape::kHouse, {w, h, d}, vary(l.rng, wall, 0.04f), a.point, yaw);
    PartList garden;
    garden.push_back(part(Primitive::Box, {0, 0.02f, 0.5f}, {w + 6, 0.04f, d + 8},
                          {0.4f, 0.62f, 0.3f, 1}, Surface::Grass));
    garden.push_back(part(Primitive::Box, {0, 0.5f, d / 2 + 4.1f}, {w + 6, 1.0f, 0.8f}, kHedge,
                          Surface::Foliage));
    l.bake.add(garden, a.point, yaw);
    if (chance(l.rng, 0.6f))
        tree(l, chance(l.rng, 0.3f) ? Tree::Birch : Tree::Broadleaf,
             a.point + a.right * (d / 2 + 4) + a.heading * uniform(l.rng, -3, 3),
             uniform(l.rng, 6, 10));
}

// Houses along a side between `from` and `to`, their hedges `setback` off the road.
void houses(Land& l, int side, float from, float to, float setback) {
    for (float along = from + uniform(l.rng, 0, 6); along < to; along += uniform(l.rng, 15, 22)) {
        if (chance(l.rng, 0.15f)) continue;  // a gap: a lane, a yard
        house(l, along, side, setback);
    }
}

void church(Land& l, float along, int side) {
    const Land::At a = l.at(along, side, l.half + 26);
    if (!l.open(a.point, 14, 8)) return;
    l.bake.add_shape(shape::kChurch, {10, 24, 24}, Color::white(), a.point, a.facing_road() + 90);
}

// A river under the road at `along`, running off to both sides, with the bridge's
// parapets beside the road (outside its width) and willows and reeds on the banks.
bool river(Land& l, float along) {
    const Land::At mid = l.at(along, 1, 0);
    if (!l.clear.open(mid.point + mid.right * (l.half + 3), l.half + 1, kViewClear)) return false;
    constexpr float kWidth = 14, kReach = 150;
    PartList parts;
    for (const int side : {1, -1}) {
        const Vec3 across = mid.right * static_cast<float>(side);
        // The river stops short of anything in its way: a bend of the road, a stop.
        float reach = 6;
        while (reach < kReach &&
               l.clear.open(mid.point + across * (l.half + reach), l.half + 1, 16))
            reach += 6;
        if (reach < 20) return false;
        const float x = static_cast<float>(side) * (l.half + 0.8f + reach / 2);
        parts.push_back(part(Primitive::Box, {x, 0.035f, 0}, {reach, 0.04f, kWidth},
                             {0.2f, 0.36f, 0.42f, 1}, Surface::Water));
        for (const float bank : {-1.0f, 1.0f}) {
            parts.push_back(part(Primitive::Box, {x, 0.025f, bank * (kWidth / 2 + 1.2f)},
                                 {reach, 0.05f, 2.6f}, {0.42f, 0.36f, 0.24f, 1}, Surface::Grass));
            for (float r = 8; r < reach; r += uniform(l.rng, 3, 7)) {
                const float rx = static_cast<float>(side) * (l.half + r);
                parts.push_back(part(Primitive::Cylinder,
                                     {rx, 0.6f, bank * (kWidth / 2 + uniform(l.rng, 0.2f, 1.5f))},
                                     {0.5f, 1.2f, 0.5f}, {0.36f, 0.5f, 0.22f, 1},
                                     Surface::Foliage));
            }
        }
        // The parapets of the bridge and the deck's edge below them.
        const float px = static_cast<float>(side) * (l.half + 0.6f);
        parts.push_back(part(Primitive::Box, {px, 0.55f, 0}, {0.45f, 1.1f, kWidth + 8},
                             {0.66f, 0.64f, 0.6f, 1}, Surface::Paving, 0.6f));
        parts.push_back(part(Primitive::Box, {px, 1.15f, 0}, {0.6f, 0.12f, kWidth + 8.4f},
                             {0.74f, 0.72f, 0.68f, 1}));
        for (float r = 12; r < reach - 4; r += uniform(l.rng, 14, 24)) {
            const Vec3 bank = mid.point + across * (l.half + r);
            for (const float b : {-1.0f, 1.0f})
                tree(l, Tree::Willow, bank + mid.heading * (b * (kWidth / 2 + 3.5f)),
                     uniform(l.rng, 7, 10));
        }
    }
    l.bake.add(parts, mid.point, RoadLine::yaw_of(mid.heading));
    return true;
}

// A forest from `edge` metres off the road to `depth`: mixed or of one kind.
void forest(Land& l, int side, float from, float to, float edge, float depth, bool conifers) {
    for (float along = from; along < to; along += uniform(l.rng, 6, 10)) {
        for (float off = edge; off < depth; off += uniform(l.rng, 6, 11)) {
            if (off > 0.6f * depth && chance(l.rng, 0.4f)) continue;
            const Land::At a = l.at(along + uniform(l.rng, -3, 3), side, l.half + off);
            const Tree kind = conifers ? Tree::Conifer : mixed_wood(l.rng);
            tree(l, kind, a.point,
                 kind == Tree::Conifer ? uniform(l.rng, 9, 17) : uniform(l.rng, 7, 13));
        }
        const Land::At edge_spot = l.at(along, side, l.half + edge - 2.5f);
        if (chance(l.rng, 0.5f) && l.open(edge_spot.point, 1.5f)) {
            l.bake.add_shape(shape::kBush, {2.4f, 1.6f, 2.4f}, vary(l.rng, kHedge, 0.2f),
                             edge_spot.point, uniform(l.rng, 0, 360));
        }
    }
}

// Hills far off the road, `tint` their grass.
void hills(Land& l, int side, Color tint, float height_from, float height_to) {
    for (float along = uniform(l.rng, 0, 60); along < l.length();
         along += uniform(l.rng, 70, 130)) {
        const float r = uniform(l.rng, 35, 75);
        const Land::At a = l.at(along, side, l.half + 95 + r);
        if (!l.clear.open(a.point, l.half + 80 + r * 0.5f, 0)) continue;
        PartList hill;
        hill.push_back(part(
            Primitive::Sphere, {},
            {2 * r, uniform(l.rng, height_from, height_to), 2 * r * uniform(l.rng, 0.7f, 1.2f)},
            vary(l.rng, tint, 0.12f), Surface::Grass));
        l.bake.add(hill, a.point, uniform(l.rng, 0, 180));
    }
}

// Trees here and there near the road, singly and in clumps.
void lone_trees(Land& l, int side, Tree kind, float every) {
    for (float along = uniform(l.rng, 0, every); along < l.length();
         along += uniform(l.rng, 0.6f, 1.4f) * every) {
        const Land::At a = l.at(along, side, l.half + uniform(l.rng, 6, 30));
        const int clump = 1 + static_cast<int>(l.rng() % 3);
        for (int k = 0; k < clump; ++k)
            tree(l, kind,
                 a.point + a.right * (5.0f * static_cast<float>(k)) +
                     a.heading * uniform(l.rng, -3, 3),
                 uniform(l.rng, 6, 11));
    }
}

// Dry grass in patches of several shades, rocks and a termite mound or two.
void dry_grass(Land& l, int side) {
    for (float along = 0; along < l.length(); along += uniform(l.rng, 30, 50)) {
        const float w = uniform(l.rng, 35, 60), d = uniform(l.rng, 40, 90);
        const Land::At a = l.at(along, side, l.half + 3 + d / 2);
        if (!l.clear.open(a.point, l.half + 2 + d / 2, 0)) continue;
        PartList patch;
        patch.push_back(part(Primitive::Box, {0, uniform(l.rng, 0.01f, 0.03f), 0}, {w, 0.02f, d},
                             vary(l.rng, {0.74f, 0.64f, 0.36f, 1}, 0.12f), Surface::Grass));
        l.bake.add(patch, a.point, a.facing_road() + uniform(l.rng, -10, 10));
        if (chance(l.rng, 0.6f)) {
            const Land::At rock =
                l.at(along + uniform(l.rng, 0, 20), side, l.half + uniform(l.rng, 10, 40));
            if (l.open(rock.point, 3)) {
                const float s = uniform(l.rng, 1.5f, 4);
                PartList stone{part(Primitive::Sphere, {0, 0.2f * s, 0}, {s, 0.7f * s, 1.2f * s},
                                    vary(l.rng, {0.58f, 0.52f, 0.46f, 1}, 0.1f))};
                if (chance(l.rng, 0.4f))
                    stone.push_back(part(Primitive::Capsule, {1.6f * s, 0.8f, 0},
                                         {0.9f, 1.8f, 0.9f}, {0.62f, 0.44f, 0.28f, 1}));
                l.bake.add(stone, rock.point, uniform(l.rng, 0, 360));
            }
        }
    }
}

// Pastures walled in stone, with sheep grazing.
void pastures(Land& l, int side) {
    for (float along = uniform(l.rng, 0, 10); along < l.length();) {
        const float w = uniform(l.rng, 40, 70), d = uniform(l.rng, 35, 55);
        const Land::At a = l.at(along + w / 2, side, l.half + 6 + d / 2);
        along += w + uniform(l.rng, 2, 5);
        bool fits = l.clear.open(a.point, l.half + 5 + d / 2, 18);
        for (const float u : {-0.5f, 0.5f})
            for (const float v : {-0.5f, 0.5f})
                fits = fits && l.clear.open(a.point + a.heading * (u * w) + a.right * (v * d),
                                            l.half + 2, 12);
        if (!fits) continue;
        PartList p;
        const Color stone{0.6f, 0.58f, 0.54f, 1};
        p.push_back(part(Primitive::Box, {0, 0.015f, 0}, {w, 0.03f, d},
                         vary(l.rng, {0.4f, 0.62f, 0.28f, 1}, 0.08f), Surface::Grass));
        for (const float v : {-0.5f, 0.5f})
            p.push_back(part(Primitive::Box, {0, 0.45f, v * d}, {w, 0.9f, 0.55f}, stone,
                             Surface::Paving, 0.45f));
        for (const float u : {-0.5f, 0.5f})
            p.push_back(part(Primitive::Box, {u * w, 0.45f, 0}, {0.55f, 0.9f, d}, stone,
                             Surface::Paving, 0.45f));
        const int sheep = 3 + static_cast<int>(l.rng() % 6);
        for (int k = 0; k < sheep; ++k) {
            const Vec3 at{uniform(l.rng, -0.4f, 0.4f) * w, 0, uniform(l.rng, -0.4f, 0.4f) * d};
            p.push_back(part(Primitive::Sphere, at + Vec3{0, 0.65f, 0}, {0.8f, 0.7f, 1.25f},
                             {0.92f, 0.9f, 0.84f, 1}, Surface::Foliage));
            p.push_back(part(Primitive::Sphere, at + Vec3{0, 0.8f, 0.7f}, {0.32f, 0.34f, 0.42f},
                             {0.15f, 0.14f, 0.14f, 1}));
        }
        l.bake.add(p, a.point, a.facing_road());
    }
}

// --- 3. the landscapes -------------------------------------------------------------

void farmland(Land& l) {
    for (const int side : {1, -1}) {
        fields(l, side, 0, l.length(), 5);
        hills(l, side, {0.38f, 0.58f, 0.28f, 1}, 14, 34);
    }
    farmstead(l, 0.3f * l.length(), 1);
    farmstead(l, 0.7f * l.length(), -1);
    lone_trees(l, -1, Tree::Broadleaf, 90);
}

void village(Land& l) {
    const float from = 0.22f * l.length(), to = 0.78f * l.length();
    for (const int side : {1, -1}) {
        houses(l, side, from, to, uniform(l.rng, 2, 4));
        fields(l, side, 0, from - 10, 5);
        fields(l, side, to + 10, l.length(), 5);
        hills(l, side, {0.36f, 0.56f, 0.28f, 1}, 14, 30);
    }
    church(l, 0.5f * l.length(), -1);
    lone_trees(l, 1, Tree::Broadleaf, 70);
}

void savanna(Land& l) {
    for (const int side : {1, -1}) {
        dry_grass(l, side);
        lone_trees(l, side, Tree::Acacia, 45);
        hills(l, side, {0.6f, 0.56f, 0.32f, 1}, 8, 16);
    }
}

void riverside(Land& l) {
    bool crossed = false;
    for (const float at : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f}) {
        if ((crossed = river(l, at * l.length()))) break;
    }
    for (const int side : {1, -1}) {
        forest(l, side, 0, 0.25f * l.length(), 14, 40, false);
        fields(l, side, 0.65f * l.length(), l.length(), 6);
        hills(l, side, {0.34f, 0.56f, 0.28f, 1}, 16, 36);
    }
    lone_trees(l, 1, Tree::Willow, 60);
    if (!crossed) lone_trees(l, -1, Tree::Willow, 40);
}

void woods(Land& l) {
    for (const int side : {1, -1}) {
        forest(l, side, 0, l.length(), 8, 60, false);
        hills(l, side, {0.26f, 0.44f, 0.22f, 1}, 20, 40);
    }
}

void pasture(Land& l) {
    for (const int side : {1, -1}) {
        pastures(l, side);
        hills(l, side, {0.42f, 0.58f, 0.3f, 1}, 30, 55);
    }
    lone_trees(l, 1, Tree::Broadleaf, 80);
    forest(l, -1, 0.7f * l.length(), l.length(), 40, 70, true);
}

using Arrangement = void (*)(Land&);
// In the order of Landscape.
constexpr std::array<Arrangement, 6> kArrangements{farmland,  village, savanna,
                                                   riverside, woods,   pasture};

}  // namespace

engine::Object& make_landscape(engine::Object& parent, const LandscapePlan& plan) {
    engine::Object& land = parent.add_child("Landscape");
    const RoadLine line(plan.road);
    const Clearance clear{line, plan.keep_clear, &plan.keep_out};
    Rng rng(plan.seed);
    Baker bake(line);
    Land l{line, clear, rng, bake, plan.road_width / 2};
    kArrangements[static_cast<std::size_t>(plan.kind)](l);
    bake.build(land);
    return land;
}

}  // namespace content
