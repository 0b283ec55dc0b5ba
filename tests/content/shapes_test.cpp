// The game's recipes (content/shapes) as the window gets them.

#include "content/shapes/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/bus_catalogue.h"
#include "content/bus_model.h"
#include "content/shapes/pictures.h"
#include "content/shapes/shape_names.h"
#include "engine/animation/animator.h"
#include "game/bus_levels/rule_props.h"

using engine::Color;
using engine::PartList;
using engine::Primitive;
using engine::ShapePart;
using engine::Surface;
using engine::Vec3;

namespace {

struct Pose {
    const engine::Animator* animator = nullptr;
    float dt = 0;
};

PartList compose(std::string_view shape, Vec3 size, Color color = Color::white(),
                 std::array<float, 4>* memory = nullptr, Pose pose = {}) {
    const engine::ShapeLibrary::Entry* e = content::game_shapes()->find(shape);
    EXPECT_TRUE(e) << shape;
    PartList parts;
    if (!e) return parts;
    std::array<float, 4> own{};
    engine::ShapeBuilder b(parts, memory ? *memory : own);
    engine::ShapeRequest r;
    r.size = size;
    r.color = color;
    r.animator = pose.animator;
    r.dt = pose.dt;
    e->recipe(r, b);
    return parts;
}

// Half extents of a part's bounding box in the renderer's space, its rotation applied.
Vec3 half_extent(const ShapePart& p) {
    Vec3 out{};
    for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        const Vec3 a = p.rotation.rotate(axis * (p.size.dot(axis) * 0.5f));
        out = out + Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    }
    return out;
}

float lowest(const PartList& parts) {
    float y = 1e9f;
    for (const ShapePart& p : parts) y = std::min(y, p.offset.y - half_extent(p).y);
    return y;
}

bool is_wheel(const ShapePart& p) {
    return p.primitive == Primitive::Cylinder && p.color.r < 0.1f && p.rotation.w < 0.99f;
}

}  // namespace

// A scene places objects by their renderer's box; parts outside it would float
// into the road or sink into the ground. Details (glass, lamps, mirrors) may stand
// a few centimetres proud of a face. Each recipe is tried at the sizes the game
// gives it and around them; a new recipe needs its row here.
TEST(GameShapes, EveryRecipeStaysWithinItsSizeBox) {
    namespace s = content::shape;
    std::map<std::string, std::vector<Vec3>> sizes = {
        {std::string(s::kBusDoor), {{0.05f, 2, 1.1f}, {0.05f, 1.3f, 1.1f}}},
        {std::string(s::kCar), {{1.9f, 1.5f, 4.3f}, {1.7f, 1.4f, 3.8f}}},
        {std::string(s::kWheel), {{0.32f, 1, 1}, {0.24f, 0.62f, 0.62f}}},
        {std::string(s::kShelter), {{4, 2.6f, 1.7f}, {3, 2.4f, 1.4f}}},
        {std::string(s::kStopSign), {{0.55f, 3, 0.12f}, {0.4f, 2.5f, 0.1f}}},
        {std::string(s::kTollPlaza), {{14.6f, 6.2f, 8}, {10, 5.5f, 6}, {20, 7, 10}}},
        {std::string(s::kSignal), {{0.5f, 4.5f, 0.5f}, {0.4f, 3, 0.4f}, {0.6f, 5, 0.6f}}},
        {std::string(s::kSignalHead), {{0.45f, 1.2f, 0.35f}, {0.4f, 0.9f, 0.3f}}},
        {std::string(s::kLion), {{1.4f, 2, 4.2f}, {0.77f, 1.1f, 2.31f}}},
        {std::string(s::kStreetLight), {{2.6f, 8, 0.4f}, {1.5f, 6, 0.4f}}},
        {std::string(s::kTree), {{3, 6, 3}, {2, 4, 2}, {5, 11, 5}}},
        {std::string(s::kSignPost), {{1.2f, 3, 0.1f}, {0.8f, 2.2f, 0.1f}}},
        {std::string(s::kBench), {{1.8f, 0.9f, 0.6f}}},
        {std::string(s::kPerson), {{0.5f, 1.72f, 0.34f}, {0.4f, 1.2f, 0.3f}}},
        {std::string(s::kSeatedPerson), {{0.5f, 1.3f, 0.7f}, {0.4f, 1.0f, 0.6f}}},
        {std::string(s::kMarker), {{3, 3, 3}, {0.2f, 0.2f, 0.2f}, {12, 0.1f, 12}}},
        {std::string(s::kLamp), {{0.6f, 0.16f, 0.04f}, {0.3f, 0.3f, 0.04f}}},
        {std::string(s::kHouse), {{8, 8, 10}, {7, 6.5f, 7.5f}, {9.5f, 8.5f, 10}}},
        {std::string(s::kBarn), {{11, 9, 17}, {8, 7, 12}}},
        {std::string(s::kChurch), {{10, 24, 24}, {8, 18, 18}}},
        {std::string(s::kConifer), {{5, 14, 5}, {3.6f, 9, 3.6f}}},
        {std::string(s::kBirch), {{3, 8, 3}, {2, 6, 2}}},
        {std::string(s::kBush), {{2.4f, 1.6f, 2.4f}, {1.2f, 1, 1.2f}}},
    };
    for (const content::BusModel& m : content::kBusModels)
        sizes[std::string(m.shape)] = {m.size, m.size * 0.85f, m.size * 1.15f};
    for (const std::string& name : content::game_shapes()->names()) {
        const auto own = sizes.find(name);
        ASSERT_NE(own, sizes.end()) << "no sizes to try '" << name << "' at";
        for (const Vec3& size : own->second) {
            SCOPED_TRACE(::testing::Message()
                         << name << " " << size.x << "x" << size.y << "x" << size.z);
            const PartList parts = compose(name, size);
            ASSERT_FALSE(parts.empty());
            for (const ShapePart& p : parts) {
                const Vec3 h = half_extent(p);
                EXPECT_LE(std::fabs(p.offset.x) + h.x, size.x / 2 + 0.08f);
                EXPECT_LE(std::fabs(p.offset.y) + h.y, size.y / 2 + 0.08f);
                EXPECT_LE(std::fabs(p.offset.z) + h.z, size.z / 2 + 0.08f);
            }
        }
    }
}

// The five garage buses: each its own proportions; bodies without wheels of their
// own (the wheels are separate renderers put where the physics has them), with
// see-through windows so that the seated passengers show.
TEST(GameShapes, TheFiveBusesDifferAndCarryNoWheelsOfTheirOwn) {
    std::set<std::string> shapes;
    std::set<std::pair<int, int>> proportions;
    for (const content::BusModel& m : content::kBusModels) {
        SCOPED_TRACE(std::string(m.name));
        shapes.insert(std::string(m.shape));
        proportions.insert({static_cast<int>(m.size.y * 10), static_cast<int>(m.size.z * 10)});
        const PartList parts = compose(m.shape, m.size, m.paint);
        EXPECT_EQ(std::count_if(parts.begin(), parts.end(), is_wheel), 0);
        const auto see_through = std::count_if(parts.begin(), parts.end(), [](const ShapePart& p) {
            return p.surface == Surface::Glass && p.color.a < 0.9f;
        });
        EXPECT_GE(see_through, m.layout.decks2() ? 6 : 3);
        // The model's axles sit under its body, within its length, and the tyres
        // reach the road.
        for (const Vec3& c : content::wheel_centres(m)) {
            EXPECT_LT(std::fabs(c.z), m.size.z / 2 - m.wheel_radius);
            EXPECT_NEAR(c.y - m.wheel_radius, -m.size.y / 2 - m.clearance, 1e-4);
        }
        EXPECT_LT(std::fabs(m.door_z) + 0.6f, m.size.z / 2);
    }
    EXPECT_EQ(shapes.size(), 5u);
    EXPECT_EQ(proportions.size(), 5u) << "two models share their height and length";
}

// The toll plaza's booths stand on the road and its canopy rests on pillars just
// above the tallest bus, not floating high over it.
TEST(GameShapes, TollBoothsStandOnTheRoadUnderACanopyAtBoothHeight) {
    const Vec3 size{14.6f, 6.2f, 8};
    const PartList parts = compose(content::shape::kTollPlaza, size);
    EXPECT_NEAR(lowest(parts), -size.y / 2, 1e-4) << "the islands stand on the road";
    const auto canopy =
        std::max_element(parts.begin(), parts.end(), [](const ShapePart& a, const ShapePart& b) {
            return a.size.x * a.size.z < b.size.x * b.size.z;
        });
    const float canopy_bottom = canopy->offset.y - canopy->size.y / 2 + size.y / 2;
    const float tallest_bus =
        std::max_element(content::kBusModels.begin(), content::kBusModels.end(),
                         [](const auto& a, const auto& b) {
                             return a.size.y + a.clearance < b.size.y + b.clearance;
                         })
            ->size.y +
        0.5f;
    EXPECT_GT(canopy_bottom, tallest_bus);
    EXPECT_LT(canopy_bottom, tallest_bus + 1.5f);
    // Pillars reach from the islands to the canopy.
    const auto pillars = std::count_if(parts.begin(), parts.end(), [&](const ShapePart& p) {
        const float top = p.offset.y + p.size.y / 2 + size.y / 2;
        return p.size.y > 3 && std::fabs(top - canopy_bottom) < 0.05f;
    });
    EXPECT_GE(pillars, 4);
    // What stands in the road lower than the tallest bus (but the raised barrier
    // arms) has its footprint inside the solid boxes the scenes give colliders.
    const std::vector<content::SolidBox> solid = content::toll_plaza_islands(size);
    std::size_t standing = 0;
    for (const ShapePart& p : parts) {
        const bool upright = std::fabs(p.rotation.w) > 0.9999f;
        const float part_bottom = p.offset.y - p.size.y / 2 + size.y / 2;
        if (!upright || part_bottom > tallest_bus) continue;
        ++standing;
        SCOPED_TRACE(::testing::Message() << "part at " << p.offset.x << ", " << p.offset.z);
        const bool inside = std::any_of(solid.begin(), solid.end(), [&](const auto& b) {
            return std::fabs(p.offset.x - b.centre.x) + p.size.x / 2 <= b.size.x / 2 + 0.01f &&
                   std::fabs(p.offset.z - b.centre.z) + p.size.z / 2 <= b.size.z / 2 + 0.01f &&
                   b.centre.y - b.size.y / 2 <= -size.y / 2 + 0.01f && b.size.y > 2.5f;
        });
        EXPECT_TRUE(inside);
    }
    EXPECT_GE(standing, 9u);  // three islands, each with its booth and pillars
}

// A walking figure swings its legs back and forth and brings its feet together when
// it stops; a door eases open while "open" is set and shut again on "doorclose".
TEST(GameShapes, AWalkerSwingsItsLegsAndADoorEasesOpenAndShut) {
    engine::Animator walk;
    walk.set_bool("walk", true);
    std::array<float, 4> memory{};
    std::set<int> leg_angles;
    for (int frame = 0; frame < 60; ++frame) {
        const PartList parts = compose(content::shape::kPerson, {0.5f, 1.75f, 0.35f},
                                       Color::white(), &memory, {&walk, 1.0f / 30});
        // The first part is a leg, hinged at the hip.
        leg_angles.insert(static_cast<int>(std::round(std::asin(parts[0].rotation.x) * 114.6f)));
    }
    EXPECT_GE(*leg_angles.rbegin(), 20) << "a stride forward";
    EXPECT_LE(*leg_angles.begin(), -20) << "and back";
    walk.set_bool("walk", false);
    PartList still;
    for (int frame = 0; frame < 30; ++frame)
        still = compose(content::shape::kPerson, {0.5f, 1.75f, 0.35f}, Color::white(), &memory,
                        {&walk, 1.0f / 30});
    EXPECT_NEAR(still[0].rotation.w, 1, 1e-4) << "standing with its feet together";

    engine::Animator door;
    std::array<float, 4> door_memory{};
    const auto leaf_x = [&](float dt) {
        return compose(content::shape::kBusDoor, {0.05f, 2, 1.1f}, Color::white(), &door_memory,
                       {&door, dt})[0]
            .offset.x;
    };
    EXPECT_FLOAT_EQ(leaf_x(0.1f), 0) << "closed";
    door.set_bool("open", true);
    const float part_open = leaf_x(0.2f);
    const float open = leaf_x(1.0f);
    EXPECT_GT(part_open, 0);
    EXPECT_GT(open, part_open);
    door.set_bool("doorclose", true);
    EXPECT_FLOAT_EQ(leaf_x(1.0f), 0) << "shut again";
}

// The traffic light, and the head a gantry hangs over the lane, light the lamp
// their colour names, and only that one: Mode 3's signal paints both red or green.
TEST(GameShapes, ASignalLightsTheLampItsColourNames) {
    struct Case {
        Color color;
        int lit;  // 0 red, 1 amber, 2 green, -1 none
    };
    const Case cases[] = {{{0.95f, 0.1f, 0.1f, 1}, 0}, {{1, 0.7f, 0.1f, 1}, 1},
                          {{0.1f, 0.9f, 0.2f, 1}, 2},  {{0.5f, 0.5f, 0.5f, 1}, -1},
                          {SignalLamp::kRed, 0},       {SignalLamp::kGreen, 2}};
    const struct {
        std::string_view shape;
        Vec3 size;
    } shapes[] = {{content::shape::kSignal, {0.5f, 4.5f, 0.5f}},
                  {content::shape::kSignalHead, {0.45f, 1.2f, 0.35f}}};
    for (const auto& shape : shapes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(shape.shape) + " " + std::to_string(c.lit));
            const PartList parts = compose(shape.shape, shape.size, c.color);
            std::set<int> lit_rows;
            float top = -1e9f;
            for (const ShapePart& p : parts) {
                if (p.primitive == Primitive::Sphere) top = std::max(top, p.offset.y);
            }
            for (const ShapePart& p : parts) {
                if (p.primitive == Primitive::Sphere && p.unlit)
                    lit_rows.insert(static_cast<int>(std::round((top - p.offset.y) / 0.3f)));
            }
            if (c.lit < 0) {
                EXPECT_TRUE(lit_rows.empty());
            } else {
                EXPECT_EQ(lit_rows, (std::set<int>{c.lit}));
            }
        }
    }
}

// Six avatars and twelve flags, each its own picture; flags keep a flag's shape.
TEST(GamePictures, EveryAvatarAndFlagIsItsOwnPicture) {
    const auto pictures = content::game_pictures();
    std::set<std::string> seen;
    const auto signature = [](const engine::Sprite& s) {
        std::string out;
        for (const auto& shape : s.shapes) {
            out += std::to_string(static_cast<int>(shape.kind)) + ":" +
                   std::to_string(static_cast<int>(shape.color.r * 255)) + "," +
                   std::to_string(static_cast<int>(shape.color.g * 255)) + "," +
                   std::to_string(static_cast<int>(shape.color.b * 255)) + "@" +
                   std::to_string(static_cast<int>(shape.min.x * 100)) + ";";
        }
        return out;
    };
    for (int i = 0; i < content::kAvatarPictures + content::kFlagPictures; ++i) {
        const bool flag = i >= content::kAvatarPictures;
        const std::string name =
            flag ? content::flag_picture(i - content::kAvatarPictures) : content::avatar_picture(i);
        SCOPED_TRACE(name);
        const engine::Sprite* s = pictures->find(name);
        ASSERT_NE(s, nullptr);
        std::set<std::string> colours;
        for (const auto& shape : s->shapes) {
            colours.insert(std::to_string(shape.color.r) + std::to_string(shape.color.g) +
                           std::to_string(shape.color.b));
        }
        EXPECT_GE(colours.size(), flag ? 2u : 5u);
        EXPECT_FLOAT_EQ(s->aspect, flag ? 1.5f : 1.0f);
        EXPECT_TRUE(seen.insert(signature(*s)).second) << "the same picture twice";
    }
}
