// The city and the countryside along a road line. Map of this file:
//   (placement.h: the stretch baker, the seeded draws and the clearance)
//   2. buildings, two rows per side, kept off the road and off each other
//   3. the street: lights, trees, benches, crossings, signs
//   4. the city put together; the countryside

#include "content/city/city.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <random>

#include "content/city/landscape.h"
#include "content/city/placement.h"
#include "content/city/road_line.h"
#include "content/city/road_mesh.h"
#include "content/scene_kit.h"
#include "content/shapes/shape_names.h"
#include "content/shapes/shapes.h"
#include "content/world_kit.h"
#include "engine/render/renderer.h"

namespace content {

namespace {

using engine::Color;
using engine::PartList;
using engine::Primitive;
using engine::Quat;
using engine::ShapePart;
using engine::Surface;
using engine::Vec3;
using placement::Baker;
using placement::chance;
using placement::Clearance;
using placement::Rng;
using placement::uniform;
using placement::vary;

// --- 2. buildings ------------------------------------------------------------------

constexpr std::array<Color, 9> kFacades{{{0.72f, 0.38f, 0.3f, 1},
                                         {0.85f, 0.78f, 0.62f, 1},
                                         {0.62f, 0.64f, 0.66f, 1},
                                         {0.9f, 0.9f, 0.86f, 1},
                                         {0.55f, 0.66f, 0.78f, 1},
                                         {0.8f, 0.55f, 0.38f, 1},
                                         {0.86f, 0.74f, 0.5f, 1},
                                         {0.5f, 0.52f, 0.5f, 1},
                                         {0.7f, 0.8f, 0.72f, 1}}};
// Red and ochre fronts are brick; the rest plaster or render.
bool is_brick(std::size_t facade) {
    return facade == 0 || facade == 5;
}
constexpr std::array<Color, 5> kAwnings{{{0.75f, 0.15f, 0.15f, 1},
                                         {0.15f, 0.45f, 0.3f, 1},
                                         {0.2f, 0.3f, 0.65f, 1},
                                         {0.9f, 0.65f, 0.15f, 1},
                                         {0.45f, 0.2f, 0.45f, 1}}};

// A building with its front (+z) to the street: `width` along the street, `depth`
// back from it, `height` tall, the origin at the middle of its footprint.
PartList building(Rng& rng, float width, float depth, float height, bool shops) {
    PartList parts;
    std::array<float, 4> memory{};
    engine::ShapeBuilder b(parts, memory);
    const std::size_t kind = rng() % kFacades.size();
    const Color facade = vary(rng, kFacades[kind], 0.08f);
    const Surface wall = is_brick(kind) ? Surface::Brick : Surface::Windows;
    const float storey = uniform(rng, 3.0f, 3.5f);
    // A tall one steps back above its base.
    const bool tower = height > 24 && chance(rng, 0.6f);
    const float base_h = tower ? storey * std::round(uniform(rng, 2, 4)) : height;
    ShapePart& body = b.box({0, base_h / 2, 0}, {width, base_h, depth}, facade);
    body.surface = wall;
    body.detail = storey;
    b.box({0, base_h + 0.2f, 0}, {width + 0.3f, 0.4f, depth + 0.3f},
          vary(rng, {0.42f, 0.41f, 0.4f, 1}, 0.15f))
        .surface = Surface::Roof;
    float top = base_h;
    if (tower) {
        const float tw = width * uniform(rng, 0.55f, 0.8f), td = depth * uniform(rng, 0.55f, 0.8f);
        ShapePart& upper = b.box({0, base_h + (height - base_h) / 2, -0.1f * depth},
                                 {tw, height - base_h, td}, vary(rng, facade, 0.1f));
        upper.surface = Surface::Windows;
        upper.detail = storey;
        top = height;
        b.box({0, top + 0.2f, -0.1f * depth}, {tw + 0.3f, 0.4f, td + 0.3f}, kFacades[7]).surface =
            Surface::Roof;
    }
    if (chance(rng, 0.7f)) {
        b.box({uniform(rng, -0.25f, 0.25f) * width, top + 1.2f, uniform(rng, -0.3f, 0.1f) * depth},
              {uniform(rng, 2, 4), 2.0f, uniform(rng, 2, 3.5f)}, {0.55f, 0.56f, 0.58f, 1});
    }
    if (shops) {
        const Color awning = kAwnings[rng() % kAwnings.size()];
        b.box({0, 3.0f, depth / 2 + 0.6f}, {0.92f * width, 0.18f, 1.2f}, awning);
        b.box({0, 3.25f, depth / 2 + 0.03f}, {0.6f * width, 0.5f, 0.06f},
              Color{std::min(awning.r + 0.5f, 1.0f), std::min(awning.g + 0.5f, 1.0f),
                    std::min(awning.b + 0.5f, 1.0f), 1})
            .unlit = true;
    }
    return parts;
}

struct Lot {
    // The footprint's centre and half its diagonal: a circle that holds the whole rectangle
    // however it is turned.
    Vec3 centre;
    float radius;
};

// Two rows of buildings on one side: walking along the road, each lot takes the
// next stretch of frontage; a lot that would reach over the road (inside a bend),
// over a kept-clear spot or into another lot is left empty.
// Where a building's lot would stand: its centre, the road's way and the side's.
struct LotPlace {
    Vec3 centre, along, right;
    float width, depth;
    float radius() const { return 0.5f * std::sqrt(width * width + depth * depth); }
};

// Whether the lot keeps off the street and off the lots already taken. Every
// corner must keep off the street too: inside a bend the lot's back corners swing
// toward the road ahead.
bool lot_is_open(const LotPlace& p, const Clearance& clear, float setback, float street_edge,
                 const std::vector<Lot>& lots) {
    if (!clear.open(p.centre, setback + p.depth / 2 - 0.5f, p.radius() + 8)) return false;
    for (const float a : {-0.5f, 0.5f}) {
        for (const float d : {-0.5f, 0.5f}) {
            const Vec3 corner = p.centre + p.along * (a * p.width) + p.right * (d * p.depth);
            if (!clear.open(corner, street_edge + 1, 0)) return false;
        }
    }
    return std::all_of(lots.begin(), lots.end(), [&](const Lot& l) {
        return distance(l.centre, p.centre) > 0.8f * (l.radius + p.radius());
    });
}

// The front row is shops and flats, the back row taller blocks.
float storeys(int row, Rng& rng) {
    return row == 0 ? std::round(uniform(rng, 2, 6) + (chance(rng, 0.2f) ? 4.0f : 0.0f))
                    : std::round(uniform(rng, 3, 9) + (chance(rng, 0.3f) ? 7.0f : 0.0f));
}

void buildings_on(int side, const RoadLine& line, const Clearance& clear, float street_edge,
                  Rng& rng, Baker& bake) {
    std::vector<Lot> lots;
    for (int row = 0; row < 2; ++row) {
        float along = uniform(rng, 0, 8);
        while (along < line.length()) {
            const float width = uniform(rng, 10, 22), depth = uniform(rng, 10, 17);
            const float setback =
                street_edge + (row == 0 ? uniform(rng, 1.5f, 5) : 22 + uniform(rng, 0, 6));
            const RoadLine::Spot s = line.at(along + width / 2);
            const Vec3 right = RoadLine::right_of(s.heading) * static_cast<float>(side);
            const Vec3 centre = s.point + right * (setback + depth / 2);
            along += width + uniform(rng, 2, 7);
            const float radius = 0.5f * std::sqrt(width * width + depth * depth);
            const LotPlace place{centre, s.heading, right, width, depth};
            if (!lot_is_open(place, clear, setback, street_edge, lots)) continue;
            lots.push_back({centre, radius});
            const float height = storeys(row, rng) * 3.2f;
            bake.add(building(rng, width, depth, height, row == 0 && chance(rng, 0.6f)), centre,
                     RoadLine::yaw_of(right * -1.0f));
        }
    }
}

// --- 3. the street -----------------------------------------------------------------

void street_furniture(const RoadLine& line, const Clearance& clear, float half_width, Rng& rng,
                      Baker& bake) {
    constexpr float kLightEvery = 36.0f, kTreeEvery = 18.0f;
    for (const int side : {1, -1}) {
        // Lamps stand at 18, 54, 90 m and so on, on both sides; starting half a step in keeps them
        // off the line's start.
        for (float along = kLightEvery / 2; along < line.length(); along += kLightEvery) {
            const RoadLine::Spot s = line.at(along);
            const Vec3 right = RoadLine::right_of(s.heading) * static_cast<float>(side);
            const Vec3 pole = s.point + right * (half_width + 0.6f);
            if (!clear.open(pole, half_width + 0.3f, 9)) continue;
            // The arm reaches over the road: the recipe's +x points at it.
            const Vec3 size{2.6f, 8.0f, 0.4f};
            // The shape is centred on its box, so it moves 1.2 m toward the road to leave the pole
            // 0.1 m inside the box's outer end. With a half width of 6 m the pole is 6.6 m from
            // the line and the arm's end 4.1 m.
            bake.add_shape(shape::kStreetLight, size, Color::white(),
                           pole - right * (size.x / 2 - 0.1f) + Vec3{0, kKerbHeight, 0},
                           RoadLine::yaw_of(right) + 90);
        }
        for (float along = kTreeEvery / 2 + 4; along < line.length(); along += kTreeEvery) {
            // The remainder is the distance past the latest lamp position, and a tree less than 4
            // m past one is left out. A tree at 31 m gives 49 mod 36 = 13 and goes on to the
            // clearance test.
            if (std::fmod(along + kLightEvery / 2, kLightEvery) < 4) continue;
            const RoadLine::Spot s = line.at(along);
            const Vec3 right = RoadLine::right_of(s.heading) * static_cast<float>(side);
            const Vec3 at = s.point + right * (half_width + kPavementWidth - 1.1f);
            if (!clear.open(at, half_width + 1, 9)) continue;
            const float h = uniform(rng, 5, 8);
            bake.add_shape(shape::kTree, {h * 0.5f, h, h * 0.5f},
                           vary(rng, {0.22f, 0.5f, 0.22f, 1}, 0.2f), at + Vec3{0, kKerbHeight, 0},
                           uniform(rng, 0, 360));
            // Drawn only for a tree that was planted; the bench stands 3 m back along the line
            // from it and faces the road.
            if (chance(rng, 0.2f)) {
                bake.add_shape(shape::kBench, {1.8f, 0.9f, 0.6f}, Color::white(),
                               at - s.heading * 3.0f + Vec3{0, kKerbHeight, 0},
                               RoadLine::yaw_of(right * -1.0f));
            }
        }
    }
}

// Zebra stripes across the road behind a stop, so the bus stands clear of them.
void crossing(const RoadLine& line, float half_width, const Pose& stop, Baker& bake) {
    const RoadLine::Spot s = line.nearest(stop.position);
    // 12 m back along the line, held at its start: a stop 8 m along gets its crossing at 0. Taking
    // the spot from the line centres the stripes on the road even when the stop is off to one
    // side.
    const RoadLine::Spot at = line.at(std::max(0.0f, s.along - 12));
    PartList zebra(1);
    zebra[0].size = {2 * half_width - 1.2f, 0.02f, 3.2f};
    zebra[0].color = {0.24f, 0.24f, 0.26f, 1};
    zebra[0].surface = Surface::Stripes;
    zebra[0].detail = 0.5f;
    // add() doesn't lift parts by half their height as add_shape() does, so 0.045 is the slab's
    // middle: it lies between 0.035 and 0.055 m.
    bake.add(zebra, at.point + Vec3{0, 0.045f, 0}, RoadLine::yaw_of(at.heading));
}

// A sign post at the kerb beside a spot in a lane, facing the traffic in that lane.
void sign_for(const RoadLine& line, float half_width, const Volume& warning, Color plate,
              Baker& bake) {
    const RoadLine::Spot s = line.nearest(warning.pose.position);
    // Traffic keeps right: a spot right of the line is in the lane that runs along it, one on the
    // left in the lane that runs against it. The sign goes to the kerb on the spot's own side.
    const float side = s.offset >= 0 ? 1.0f : -1.0f;
    const Vec3 right = RoadLine::right_of(s.heading) * side;
    const Vec3 heading = s.heading * side;  // the lane's direction of travel
    bake.add_shape(shape::kSignPost, {1.2f, 3.0f, 0.1f}, plate,
                   s.point + right * (half_width + 0.9f) + Vec3{0, kKerbHeight, 0},
                   RoadLine::yaw_of(heading * -1.0f));
}

}  // namespace

// --- 4. put together ---------------------------------------------------------------

CityPlan city_plan(const LevelLayout& level, float road_width, unsigned seed,
                   const std::vector<Volume>& rule_checks) {
    CityPlan plan;
    plan.road = level.road;
    plan.road_width = road_width;
    if (level.has_stop) plan.stops.push_back(level.stop_group);
    plan.toll_plazas = level.toll_plazas;
    plan.warnings = level.toll_ahead;
    // Toll warnings and rule checks end up in one list, so make_city gives both the same kind of
    // sign.
    plan.warnings.insert(plan.warnings.end(), rule_checks.begin(), rule_checks.end());
    // Just the start and finish; make_city adds the stops and toll plazas to its own copy.
    plan.keep_clear = {level.start.position, level.finish.pose.position};
    plan.seed = seed;
    return plan;
}

engine::Object& make_city(engine::Object& parent, const CityPlan& plan) {
    engine::Object& city = parent.add_child("City");
    const RoadLine line(plan.road);
    const float half = plan.road_width / 2;
    make_road(city, plan.road, plan.road_width);  // child 0
    for (const Volume& plaza : plan.toll_plazas)
        make_toll_plaza_props(city, plaza, line, plan.road_width);

    // Complete before any placing starts, since the clearance test reads this list by reference.
    std::vector<Vec3> clear_spots = plan.keep_clear;
    for (const Pose& s : plan.stops) clear_spots.push_back(s.position);
    for (const Volume& v : plan.toll_plazas) clear_spots.push_back(v.pose.position);
    const Clearance clear{line, clear_spots};
    Rng rng(plan.seed);
    Baker bake(line);
    const float street_edge = half + kPavementWidth;
    // Buildings draw from the generator before the street furniture does, so a change to their
    // draws also changes the trees and benches. Crossings and signs draw nothing.
    for (const int side : {1, -1}) buildings_on(side, line, clear, street_edge, rng, bake);
    street_furniture(line, clear, half, rng, bake);
    for (const Pose& s : plan.stops) crossing(line, half, s, bake);
    for (const Volume& w : plan.warnings) sign_for(line, half, w, {0.95f, 0.55f, 0.1f, 1}, bake);
    // Last, because parts added to the baker after this would not appear.
    bake.build(city);
    return city;
}

engine::Object& make_countryside(engine::Object& parent, const CountryPlan& plan) {
    engine::Object& land = parent.add_child("Countryside");
    const RoadLine line(plan.road);
    const float half = plan.road_width / 2;
    // The road with grass verges instead of pavements.
    engine::Object& road = land.add_child("Road");
    auto asphalt = engine::Material::make("Asphalt", {0.24f, 0.24f, 0.25f, 1});
    asphalt->set_main_texture("asphalt");
    PartList road_parts(1);
    road_parts[0].primitive = Primitive::Mesh;
    road_parts[0].mesh = ribbon(line, -half, half, 0.03f);
    road_parts[0].color = asphalt->color();
    road_parts[0].surface = Surface::Asphalt;
    road_parts[0].detail = half;
    road.add_component<engine::Renderer>().set_parts(
        std::make_shared<const PartList>(std::move(road_parts)));

    make_landscape(
        land, {plan.road, plan.road_width, plan.keep_clear, plan.keep_out, plan.kind, plan.seed});
    return land;
}

}  // namespace content
