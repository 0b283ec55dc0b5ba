/*
 * Checks how an object's role, size, colour and texture name become the simple shapes that are
 * drawn for it. compose_shapes fills a list of ShapeParts, each with its own primitive, offset,
 * size, rotation, colour and pattern, and role_color picks the base colour. The tests find parts
 * by these properties and not by their place in the list, so parts may be added or reordered as
 * long as they stay inside the size box and the telltale ones remain.
 */
#include "desktop/role_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using desktop::Pattern;
using desktop::ShapePart;
using desktop::ShapeRequest;
using engine::Color;
using engine::Primitive;
using engine::RenderRole;
using engine::Vec3;

namespace {

// Runs compose_shapes on an empty list with no texture name, so the pattern can come only from the
// role.
std::vector<ShapePart> compose(RenderRole role, Vec3 size, Color color = Color::white(),
                               Primitive primitive = Primitive::Box) {
    std::vector<ShapePart> parts;
    desktop::compose_shapes(ShapeRequest{role, primitive, size, color, {}}, parts);
    return parts;
}

// Half extents of a part's bounding box in the renderer's space, its rotation applied.
Vec3 half_extent(const ShapePart& p) {
    // Turns the half-length along each of the part's own axes and sums the absolute components,
    // which gives the box around the rotated part. A 4 x 2 x 2 part turned 90 degrees about y has
    // half-lengths 2, 1, 1 and comes out as 1, 1, 2.
    Vec3 out{};
    for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        const Vec3 a = p.rotation.rotate(axis * (p.size.dot(axis) * 0.5f));
        out = out + Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    }
    return out;
}

// Tells a wheel by its looks: a nearly black cylinder that has been turned. The w of a rotation is
// the cosine of half its angle, so below 0.99 means more than about 16 degrees; an upright dark
// post does not count.
bool is_wheel(const ShapePart& p) {
    return p.primitive == Primitive::Cylinder && p.color.r < 0.1f && p.rotation.w < 0.99f;
}

// The tests that loop over roles cover just what is listed here. A new role needs an entry and a
// higher count: too many entries do not compile, and too high a count fills up with the role of
// value zero.
const std::array<RenderRole, 11> kRoles{
    RenderRole::Prop,       RenderRole::Ground, RenderRole::Road,      RenderRole::Bus,
    RenderRole::Car,        RenderRole::Stop,   RenderRole::TollPlaza, RenderRole::Signal,
    RenderRole::Pedestrian, RenderRole::Marker, RenderRole::Trigger};

}  // namespace

// A level places objects by their renderer's box; parts outside it would float
// into the road or sink into the ground. Details (glass, lamps) may stand a few
// centimetres proud of a face.
TEST(RoleShapes, EveryRoleStaysWithinItsSizeBox) {
    // Every role is tried with every size, so the layouts must also hold for odd proportions, such
    // as a car 14 wide and 3 long.
    const Vec3 sizes[] = {
        {2.6f, 3.3f, 12}, {1.9f, 1.5f, 4.4f}, {14, 6, 3}, {0.5f, 1.8f, 0.4f}, {4, 2.8f, 2.2f}};
    for (const RenderRole role : kRoles) {
        for (const Vec3& size : sizes) {
            SCOPED_TRACE(::testing::Message() << "role " << static_cast<int>(role) << " size "
                                              << size.x << "x" << size.y << "x" << size.z);
            const auto parts = compose(role, size);
            ASSERT_FALSE(parts.empty());
            for (const ShapePart& p : parts) {
                const Vec3 h = half_extent(p);
                // The part's farthest reach from the centre on each axis. For a width of 2.6 the
                // limit is 1.3 + 0.06 = 1.36.
                EXPECT_LE(std::fabs(p.offset.x) + h.x, size.x / 2 + 0.06f);
                EXPECT_LE(std::fabs(p.offset.y) + h.y, size.y / 2 + 0.06f);
                EXPECT_LE(std::fabs(p.offset.z) + h.z, size.z / 2 + 0.06f);
            }
        }
    }
}

// What makes each role recognisable: a vehicle on wheels that stand on the ground
// with glass above its body, a striped barrier at a toll plaza, a head on top of a
// pedestrian, a see-through glowing column at a marker.
TEST(RoleShapes, ComposedRolesCarryTheirTelltaleParts) {
    // Wheels and glass are lower limits, so more detail is allowed. The two flags are exact: a
    // role marked false must have no such part at all.
    struct Case {
        RenderRole role;
        Vec3 size;
        int min_wheels;
        int min_glass;
        bool stripes;
        bool translucent;
    };
    const Case cases[] = {
        {RenderRole::Bus, {2.6f, 3.3f, 12}, 4, 3, false, false},
        {RenderRole::Car, {1.9f, 1.5f, 4.4f}, 4, 1, false, false},
        {RenderRole::Stop, {4, 2.8f, 2.2f}, 0, 1, false, false},
        {RenderRole::TollPlaza, {14, 6, 3}, 0, 1, true, false},
        {RenderRole::Marker, {3, 3, 3}, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        const auto parts = compose(c.role, c.size);
        const auto count = [&](auto pred) {
            return std::count_if(parts.begin(), parts.end(), pred);
        };
        EXPECT_GE(count(is_wheel), c.min_wheels);
        EXPECT_GE(count([](const ShapePart& p) { return p.pattern == Pattern::Glass; }),
                  c.min_glass);
        EXPECT_EQ(count([](const ShapePart& p) { return p.pattern == Pattern::Stripes; }) > 0,
                  c.stripes);
        // Needs both low alpha and unlit on the same part, so see-through glass that takes light
        // is not mistaken for a glow.
        EXPECT_EQ(count([](const ShapePart& p) { return p.color.a < 1 && p.unlit; }) > 0,
                  c.translucent);
        for (const ShapePart& p : parts) {
            if (!is_wheel(p)) continue;
            // A wheel lies on its side, so size.x is its diameter. Its lowest point must meet the
            // bottom of the box: -1.65 for a bus 3.3 high.
            EXPECT_NEAR(p.offset.y - p.size.x / 2, -c.size.y / 2, 1e-4) << "wheel off the ground";
        }
    }
    const auto person = compose(RenderRole::Pedestrian, {0.55f, 1.8f, 0.4f});
    // Compares upper edges and not centres, since a tall body could have its centre near that of
    // the head.
    const auto top =
        std::max_element(person.begin(), person.end(), [](const ShapePart& a, const ShapePart& b) {
            return a.offset.y + a.size.y / 2 < b.offset.y + b.size.y / 2;
        });
    EXPECT_EQ(top->primitive, Primitive::Sphere);
}

// A signal shows the state the game gave it by the colour of its material: that
// lamp glows on both faces, the others are dark.
TEST(RoleShapes, SignalLightsTheLampOfItsColour) {
    struct Case {
        const char* what;
        Color material;
        int lit_lamps;
        float lit_red, lit_green;  // the lit lamps' colour, when any
    };
    // The material only chooses the lamp, and the lamp glows in a colour of its own: a material
    // red of 0.95 gives a lamp red of 1.0. Two lit lamps are one for each face. White and blue
    // match no lamp and leave the signal dark.
    const Case cases[] = {
        {"red", {0.95f, 0.1f, 0.1f, 1}, 2, 1.0f, 0.12f},
        {"green", {0.1f, 0.9f, 0.2f, 1}, 2, 0.15f, 0.95f},
        {"amber", {1.0f, 0.7f, 0.1f, 1}, 2, 1.0f, 0.7f},
        {"left white", Color::white(), 0, 0, 0},
        {"blue means nothing", {0.1f, 0.2f, 0.9f, 1}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int lit = 0;
        for (const ShapePart& p : compose(RenderRole::Signal, {0.5f, 4.5f, 0.5f}, c.material)) {
            // Glowing lamps are the spheres with unlit set; dark lamps and the housing are passed
            // over.
            if (p.primitive != Primitive::Sphere || !p.unlit) continue;
            ++lit;
            EXPECT_FLOAT_EQ(p.color.r, c.lit_red);
            EXPECT_FLOAT_EQ(p.color.g, c.lit_green);
        }
        // Without this count a signal with no glowing lamp would pass, because the colour checks
        // in the loop would not run.
        EXPECT_EQ(lit, c.lit_lamps);
    }
}

// White stands for unpainted. A material that is really meant to be white therefore also gets the
// role's colour.
TEST(RoleShapes, UnpaintedMaterialsTakeTheRoleColourPaintedOnesKeepTheirs) {
    const Color paint{0.2f, 0.3f, 0.9f, 1};
    for (const RenderRole role : kRoles) {
        SCOPED_TRACE(static_cast<int>(role));
        EXPECT_EQ(desktop::role_color(role, paint), paint);
    }
    EXPECT_EQ(desktop::role_color(RenderRole::Bus, Color::white()),
              (Color{0.98f, 0.74f, 0.12f, 1}));
    EXPECT_EQ(desktop::role_color(RenderRole::Road, Color::white()),
              (Color{0.26f, 0.27f, 0.29f, 1}));
    // An unpainted trigger must stay see-through; its exact colour is left open.
    EXPECT_LT(desktop::role_color(RenderRole::Trigger, Color::white()).a, 1.0f);
}

TEST(RoleShapes, SurfacesCarryTheirPatternAndAPlaneStaysFlat) {
    struct Case {
        RenderRole role;
        std::string_view texture;
        Pattern pattern;
    };
    // Road and Ground bring their pattern without a texture. For a Prop the texture name decides:
    // "RoadTexture" and "grass_01" are matched by a part of the name, and a name with neither word
    // stays plain.
    const Case cases[] = {{RenderRole::Road, "", Pattern::Road},
                          {RenderRole::Ground, "", Pattern::Grass},
                          {RenderRole::Prop, "RoadTexture", Pattern::Road},
                          {RenderRole::Prop, "grass_01", Pattern::Grass},
                          {RenderRole::Prop, "crate", Pattern::Plain}};
    for (const Case& c : cases) {
        std::vector<ShapePart> parts;
        // The plane is asked for with height 0, as a flat surface would be, and must come back
        // with height 1.
        desktop::compose_shapes({c.role, Primitive::Plane, {10, 0, 40}, Color::white(), c.texture},
                                parts);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].pattern, c.pattern) << c.texture;
        EXPECT_EQ(parts[0].size.y, 1.0f) << "a zero height would break the plane's normal";
    }
}
