#include "engine/render/shape_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/fixture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"

using engine::Primitive;
using engine::Renderer;
using engine::Scene;
using engine::ShapeBuilder;
using engine::ShapeRequest;
using engine::Surface;
using engine::Vec3;
using engine_test::SceneFixture;

namespace {

// A library whose recipes count their compositions and note what they were asked.
struct CountingLibrary {
    int still_calls = 0;
    int moving_calls = 0;
    ShapeRequest last_moving;
    float memory_seen = -1;

    std::shared_ptr<engine::ShapeLibrary> make() {
        auto l = std::make_shared<engine::ShapeLibrary>();
        l->add("still", [this](const ShapeRequest& r, ShapeBuilder& b) {
            ++still_calls;
            b.box({0, 0.5f, 0}, r.size, r.color);
            b.sphere({0, 2, 0}, {1, 1, 1}, {1, 0, 0, 1});
        });
        l->add(
            "moving",
            [this](const ShapeRequest& r, ShapeBuilder& b) {
                ++moving_calls;
                last_moving = r;
                memory_seen = b.memory()[0];
                b.memory()[0] += r.dt;
                b.box({}, r.size, r.color);
            },
            /*animated=*/true);
        return l;
    }
};

}  // namespace

// A renderer with no shape draws its primitive at its size in its material's
// colour, with the surface its texture names; a plane keeps a unit height.
TEST(RendererLook, WithoutAShapeItDrawsItsPrimitiveWithTheNamedSurface) {
    struct Case {
        Primitive primitive;
        const char* texture;
        Vec3 size;
        Surface surface;
        Vec3 drawn;
    };
    const Case cases[] = {
        {Primitive::Box, "asphalt", {12, 0.05f, 40}, Surface::Asphalt, {12, 0.05f, 40}},
        {Primitive::Plane, "grass", {100, 0, 100}, Surface::Grass, {100, 1, 100}},
        {Primitive::Cylinder, "road", {1, 2, 1}, Surface::Plain, {1, 2, 1}},
        {Primitive::Sphere, "", {2, 2, 2}, Surface::Plain, {2, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        SceneFixture f;
        Renderer* r = nullptr;
        f.load([&](Scene& s) {
            r = &s.create("thing").add_component<Renderer>();
            r->set_primitive(c.primitive);
            r->set_size(c.size);
            r->material()->set_color({0.2f, 0.3f, 0.4f, 1});
            r->material()->set_main_texture(c.texture);
        });
        const Renderer::Look look = r->look();
        ASSERT_EQ(look.parts->size(), 1u);
        const engine::ShapePart& p = look.parts->front();
        EXPECT_EQ(p.primitive, c.primitive);
        EXPECT_EQ(p.surface, c.surface);
        EXPECT_EQ(p.size, c.drawn);
        EXPECT_EQ(p.color, (engine::Color{0.2f, 0.3f, 0.4f, 1}));
    }
}

// The recipe runs again only when what it is asked changes; the look's bounds hold
// every part.
TEST(RendererLook, AStillRecipeIsComposedAgainOnlyWhenItsRequestChanges) {
    CountingLibrary counting;
    SceneFixture f;
    Renderer* r = nullptr;
    f.load([&](Scene& s) {
        s.world().render_settings().shapes = counting.make();
        r = &s.create("thing").add_component<Renderer>();
        r->set_shape("still");
        r->set_size({2, 1, 4});
    });
    const Renderer::Look first = r->look();
    ASSERT_EQ(first.parts->size(), 2u);
    // The sphere's top at y 2.5 and the box's corners are inside the bounds.
    EXPECT_GE(first.bounds.radius + first.bounds.centre.y, 2.5f);
    EXPECT_GE(first.bounds.radius, distance(first.bounds.centre, Vec3{1, 1, 2}));
    f.world.run_for(0.5);
    r->look();
    EXPECT_EQ(counting.still_calls, 1);
    r->material()->set_color({0, 1, 0, 1});
    EXPECT_EQ(r->look().parts->front().color, (engine::Color{0, 1, 0, 1}));
    r->set_size({3, 1, 4});
    r->look();
    r->look();
    EXPECT_EQ(counting.still_calls, 3);
}

// An animated recipe is asked every time, with the nearest animator above it, the
// time since it was last composed (none while that animator is switched off) and
// its own memory.
TEST(RendererLook, AnAnimatedRecipeGetsItsPoseTheTimeSinceLastAndItsMemory) {
    CountingLibrary counting;
    SceneFixture f;
    Renderer* r = nullptr;
    engine::Animator* animator = nullptr;
    f.load([&](Scene& s) {
        s.world().render_settings().shapes = counting.make();
        engine::Object& door = s.create("door");
        animator = &door.add_component<engine::Animator>();
        animator->set_bool("open", true);
        r = &door.add_child("leaf").add_component<Renderer>();
        r->set_shape("moving");
    });
    r->look();
    EXPECT_EQ(counting.last_moving.animator, animator);
    EXPECT_TRUE(counting.last_moving.animator->get_bool("open"));
    EXPECT_FLOAT_EQ(counting.last_moving.dt, 0) << "nothing has passed at the first composition";
    f.world.run_for(0.25, 0.25);
    r->look();
    EXPECT_NEAR(counting.last_moving.dt, 0.25f, 1e-5);
    EXPECT_NEAR(counting.memory_seen, 0, 1e-6);
    f.world.run_for(0.5, 0.5);
    r->look();
    EXPECT_NEAR(counting.memory_seen, 0.25f, 1e-5) << "memory is kept between compositions";
    animator->set_enabled(false);
    f.world.run_for(1.0, 1.0);
    r->look();
    EXPECT_FLOAT_EQ(counting.last_moving.dt, 0) << "a switched-off animator freezes its pose";
    EXPECT_EQ(counting.moving_calls, 4);
}

// A name the library does not know, or a world with no library, draws the plain
// primitive; the log says so once per renderer.
TEST(RendererLook, AnUnknownShapeDrawsThePlainPrimitiveAndSaysSoOnce) {
    CountingLibrary counting;
    SceneFixture f;
    Renderer* r = nullptr;
    f.load([&](Scene& s) {
        s.world().render_settings().shapes = counting.make();
        r = &s.create("bus").add_component<Renderer>();
        r->set_shape("bus.hover");
        r->set_size({2, 3, 10});
    });
    engine::LogCapture log;
    const Renderer::Look look = r->look();
    r->look();
    ASSERT_EQ(look.parts->size(), 1u);
    EXPECT_EQ(look.parts->front().size, (Vec3{2, 3, 10}));
    EXPECT_EQ(log.count("no shape named 'bus.hover'"), 1);
}

// Fixed parts are drawn as given (shared, not copied); a debug-only renderer is
// see-through and unlit whatever its look.
TEST(RendererLook, FixedPartsAreSharedAndDebugShapesAreSeeThrough) {
    SceneFixture f;
    Renderer* block = nullptr;
    Renderer* trigger = nullptr;
    auto parts = std::make_shared<engine::PartList>(3);
    (*parts)[1].offset = {40, 0, 0};
    (*parts)[2].primitive = Primitive::Mesh;
    (*parts)[2].mesh = std::make_shared<engine::Mesh>(
        engine::Mesh{{{{0, 0, -30}, {0, 1, 0}, {0, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0}}}, {}});
    f.load([&](Scene& s) {
        block = &s.create("block").add_component<Renderer>();
        block->set_parts(parts);
        trigger = &s.create("trigger").add_component<Renderer>();
        trigger->set_debug_only(true);
        trigger->material()->set_color({1, 0, 1, 1});
    });
    const Renderer::Look look = block->look();
    EXPECT_EQ(look.parts, parts.get());
    EXPECT_GE(look.bounds.radius, distance(look.bounds.centre, Vec3{40.5f, 0, 0}));
    EXPECT_GE(look.bounds.radius, distance(look.bounds.centre, Vec3{0, 0, -30}))
        << "a mesh's vertices count, not its unit size";
    const engine::ShapePart& t = trigger->look().parts->front();
    EXPECT_TRUE(t.unlit);
    EXPECT_LE(t.color.a, 0.35f);
}

TEST(SpriteLibrary, APictureIsFoundByNameAndASecondOfTheSameNameReplacesIt) {
    engine::SpriteLibrary l;
    engine::Sprite flag;
    flag.rect({0, 0}, {1, 0.5f}, {1, 0, 0, 1}).rect({0, 0.5f}, {1, 1}, {1, 1, 1, 1});
    l.add("flag", flag);
    engine::Sprite disc;
    disc.ellipse({0.5f, 0.5f}, {0.3f, 0.3f}, {1, 0, 0, 1});
    l.add("flag", disc);
    ASSERT_NE(l.find("flag"), nullptr);
    EXPECT_EQ(l.find("flag")->shapes.size(), 1u);
    EXPECT_EQ(l.find("flag")->shapes[0].kind, engine::SpriteShape::Kind::Ellipse);
    EXPECT_NEAR(l.find("flag")->shapes[0].min.x, 0.2f, 1e-6);
    EXPECT_NEAR(l.find("flag")->shapes[0].max.y, 0.8f, 1e-6);
    EXPECT_EQ(l.find("banner"), nullptr);
    EXPECT_EQ(l.size(), 1u);
}
