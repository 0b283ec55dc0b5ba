// The city and countryside generated from a level's road line (content/city).

#include "content/city/city.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/city/placement.h"
#include "content/city/road_line.h"
#include "content/city/road_mesh.h"
#include "content/content_paths.h"
#include "engine/core/fixture.h"
#include "engine/render/renderer.h"

using content::RoadLine;
using engine::Object;
using engine::ShapePart;
using engine::Surface;
using engine::Vec3;

namespace {

struct WorldPart {
    ShapePart part;  // offset and rotation in the world
};

// Every fixed part under `root`, placed in the world.
std::vector<ShapePart> baked_parts(const Object& root) {
    std::vector<ShapePart> out;
    for (std::size_t i = 0; i < root.child_count(); ++i) {
        const Object& o = root.child(i);
        const auto* r = o.get_component<engine::Renderer>();
        if (r && r->fixed_parts()) {
            for (ShapePart p : *r->fixed_parts()) {
                p.offset = o.transform().position() + o.transform().rotation().rotate(p.offset);
                p.rotation = o.transform().rotation() * p.rotation;
                out.push_back(p);
            }
        }
        const auto deeper = baked_parts(o);
        out.insert(out.end(), deeper.begin(), deeper.end());
    }
    return out;
}

std::vector<Vec3> footprint(const ShapePart& p) {
    std::vector<Vec3> corners;
    for (const float a : {-0.5f, 0.5f}) {
        for (const float b : {-0.5f, 0.5f})
            corners.push_back(p.offset + p.rotation.rotate({a * p.size.x, 0, b * p.size.z}));
    }
    return corners;
}

const content::ModeLayout& mode1() {
    static const content::ModeLayout layout = [] {
        std::string error;
        auto l = content::load_mode_layout(
            content::default_content_paths().level_file("mode1.json"), error);
        EXPECT_TRUE(l) << error;
        return *l;
    }();
    return layout;
}

// A city built in a scene of its own.
struct CityScene {
    engine_test::SceneFixture f;
    Object* city = nullptr;
    explicit CityScene(const content::CityPlan& plan) {
        f.load([&](engine::Scene& s) { city = &content::make_city(s.create("Level"), plan); });
    }
};

}  // namespace

// Buildings stand behind the pavements on every level, also inside the bends
// where a lot's back corners swing toward the road ahead, and never on the start,
// the finish, the stop or a toll plaza.
TEST(City, BuildingsKeepOffTheRoadThePavementsAndTheLevelsSpots) {
    const float road_width = mode1().road_width;
    for (std::size_t i = 0; i < mode1().levels.size(); ++i) {
        const content::LevelLayout& level = mode1().levels[i];
        SCOPED_TRACE(level.name);
        const content::CityPlan plan =
            content::city_plan(level, road_width, static_cast<unsigned>(i) + 1);
        CityScene scene(plan);
        const RoadLine line(level.road);
        int buildings = 0;
        std::set<int> heights;
        std::set<int> colours;
        for (const ShapePart& p : baked_parts(*scene.city)) {
            if (p.surface != Surface::Windows || p.size.y < 5) continue;
            ++buildings;
            heights.insert(static_cast<int>(p.size.y));
            colours.insert(static_cast<int>(p.color.r * 10) * 100 +
                           static_cast<int>(p.color.g * 10) * 10 +
                           static_cast<int>(p.color.b * 10));
            for (const Vec3& c : footprint(p)) {
                EXPECT_GT(distance(line.nearest(c).point, Vec3{c.x, 0, c.z}),
                          road_width / 2 + content::kPavementWidth)
                    << "a building corner at " << c.x << ", " << c.z;
            }
            for (const Vec3& spot : plan.keep_clear) {
                EXPECT_GT(distance(Vec3{spot.x, 0, spot.z}, Vec3{p.offset.x, 0, p.offset.z}), 8.0f);
            }
        }
        EXPECT_GT(buildings, static_cast<int>(line.length() / 25)) << "a street, not a field";
        EXPECT_GE(heights.size(), 5u) << "varied heights";
        EXPECT_GE(colours.size(), 5u) << "varied colours";
    }
}

// The same plan builds the same city; another seed another one.
TEST(City, TheSameSeedBuildsTheSameCity) {
    const auto parts_for = [](unsigned seed) {
        CityScene scene(content::city_plan(mode1().levels[3], mode1().road_width, seed));
        std::vector<float> out;
        for (const ShapePart& p : baked_parts(*scene.city)) {
            out.insert(out.end(), {p.offset.x, p.offset.y, p.offset.z, p.size.y});
        }
        return out;
    };
    EXPECT_EQ(parts_for(4), parts_for(4));
    EXPECT_NE(parts_for(4), parts_for(5));
}

// A zebra crossing on the road by the stop, a sign at the kerb before each toll
// plaza, and the plaza's booths across the road, centred on it.
TEST(City, CrossingsAtStopsSignsBeforePlazasAndBoothsAcrossTheRoad) {
    const content::LevelLayout& level = mode1().levels[6];
    const content::CityPlan plan = content::city_plan(level, mode1().road_width, 7);
    CityScene scene(plan);
    const RoadLine line(level.road);
    const auto parts = baked_parts(*scene.city);
    const auto near = [&](Vec3 at, float within, auto&& is) {
        return std::any_of(parts.begin(), parts.end(), [&](const ShapePart& p) {
            return is(p) && distance(Vec3{p.offset.x, 0, p.offset.z}, Vec3{at.x, 0, at.z}) < within;
        });
    };
    const auto zebra = [&](const ShapePart& p) {
        return p.surface == Surface::Stripes && std::fabs(line.nearest(p.offset).offset) < 1 &&
               p.size.x > 8;
    };
    EXPECT_TRUE(near(level.stop_group.position, 20, zebra));
    ASSERT_FALSE(plan.warnings.empty());
    for (const content::Volume& w : plan.warnings) {
        // The sign's plate: a lit part of the sign colour at the kerb.
        EXPECT_TRUE(near(w.pose.position, 10,
                         [&](const ShapePart& p) {
                             return p.unlit && p.color.r > 0.9f && p.color.g > 0.4f &&
                                    p.color.b < 0.2f &&
                                    std::fabs(line.nearest(p.offset).offset) >
                                        mode1().road_width / 2;
                         }))
            << "no sign near " << w.pose.position.x << ", " << w.pose.position.z;
    }
    int booths = 0;
    for (std::size_t i = 0; i < scene.city->child_count(); ++i) {
        const Object& o = scene.city->child(i);
        if (o.name() != "Toll Booths") continue;
        ++booths;
        EXPECT_NEAR(line.nearest(o.transform().position()).offset, 0, 0.05f);
    }
    EXPECT_EQ(booths, static_cast<int>(level.toll_plazas.size()));
}

// The road is one ribbon: at every point of a bend its edges are half the road's
// width from both segments that meet there, so no piece overlaps or leaves a gap,
// and the distance along it runs on through the bend.
TEST(RoadMesh, BendsJoinWithoutSeams) {
    const std::vector<Vec3> centre = {{0, 0, 0}, {0, 0, 50}, {20, 0, 70}, {60, 0, 70}, {80, 0, 40}};
    const RoadLine line(centre);
    const float half = 6;
    const auto mesh = content::ribbon(line, -half, half, 0.03f);
    const std::size_t n = centre.size();
    ASSERT_EQ(mesh->vertices.size(), 2 * n) << "two edge points a road point, shared by its quads";
    ASSERT_EQ(mesh->indices.size(), 6 * (n - 1));
    for (std::size_t i = 0; i < n; ++i) {
        for (const std::size_t side : {i, n + i}) {
            const Vec3 v = mesh->vertices[side].position;
            for (const std::size_t seg : {i == 0 ? 0 : i - 1, std::min(i, n - 2)}) {
                // Distance from the (infinite) line of the segment.
                const Vec3 a = centre[seg], d = (centre[seg + 1] - a).normalized();
                const Vec3 rel = Vec3{v.x, 0, v.z} - a;
                EXPECT_NEAR((rel - d * rel.dot(d)).length(), half, 1e-3) << "point " << i;
            }
            EXPECT_NEAR(mesh->vertices[side].uv.y, line.distances()[i], 1e-3);
        }
    }
    // Every triangle faces up.
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vec3 a = mesh->vertices[mesh->indices[t]].position;
        const Vec3 b = mesh->vertices[mesh->indices[t + 1]].position;
        const Vec3 c = mesh->vertices[mesh->indices[t + 2]].position;
        EXPECT_GT((b - a).cross(c - a).y, 0);
    }
}

// Terrain levels get fields, hedges, hills and trees, none of them on the road.
// Each landscape is a place of its own, told by what it is made of, and all of
// it keeps off the road and out of a fail zone beside it: the zone's posts and
// the rough ground stay the only things there.
TEST(Countryside, EachLandscapeIsItsOwnPlaceOffTheRoadAndOutOfTheKeptOutVolumes) {
    using content::Landscape;
    using Mark = bool (*)(const ShapePart&);
    struct Case {
        Landscape kind;
        const char* name;
        Mark mark;
        int at_least;
    };
    const Case cases[] = {
        {Landscape::Farmland, "fields in rows",
         [](const ShapePart& p) { return p.surface == Surface::Field; }, 6},
        {Landscape::Village, "house fronts",
         [](const ShapePart& p) {
             return p.surface == Surface::Windows || p.surface == Surface::Brick;
         },
         8},
        {Landscape::Savanna, "dry grass",
         [](const ShapePart& p) { return p.surface == Surface::Grass && p.color.r > p.color.g; },
         6},
        {Landscape::Riverside, "a river",
         [](const ShapePart& p) { return p.surface == Surface::Water; }, 2},
        {Landscape::Woods, "firs",
         [](const ShapePart& p) {
             return p.primitive == engine::Primitive::Mesh && p.surface == Surface::Foliage;
         },
         60},
        {Landscape::Pasture, "stone walls",
         [](const ShapePart& p) { return p.surface == Surface::Paving; }, 8},
    };
    const content::Volume zone{{{10, 0, 90}, 0}, {8, 2, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content::CountryPlan plan;
        plan.road = {{0, 0, 0}, {0, 0, 200}, {100, 0, 300}, {300, 0, 300}};
        plan.road_width = 10;
        plan.keep_out = {zone};
        plan.kind = c.kind;
        engine_test::SceneFixture f;
        Object* land = nullptr;
        f.load(
            [&](engine::Scene& s) { land = &content::make_countryside(s.create("Level"), plan); });
        const RoadLine line(plan.road);
        int marked = 0;
        for (const ShapePart& p : baked_parts(*land)) {
            if (p.primitive == engine::Primitive::Mesh && p.surface == Surface::Asphalt) continue;
            if (c.mark(p)) ++marked;
            EXPECT_FALSE(content::placement::inside(zone, p.offset, 0))
                << "a part at " << p.offset.x << ", " << p.offset.z << " in the fail zone";
            const float reach = std::max(p.size.x, p.size.z) / 2;
            if (p.surface == Surface::Field) {
                for (const Vec3& corner : footprint(p))
                    EXPECT_GT(distance(line.nearest(corner).point, Vec3{corner.x, 0, corner.z}),
                              plan.road_width / 2);
            } else if (reach < 5) {
                EXPECT_GT(distance(line.nearest(p.offset).point, Vec3{p.offset.x, 0, p.offset.z}),
                          plan.road_width / 2);
            }
        }
        EXPECT_GE(marked, c.at_least);
    }
}
