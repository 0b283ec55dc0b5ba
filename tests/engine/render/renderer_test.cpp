/*
 * Checks which material a renderer shows, when it counts as visible, and how a world gets its sky
 * material. Objects are built in the fixture's load callback and examined afterwards through the
 * kept pointers. The common thread is sharing: one material may serve several renderers, while
 * each world has a sky of its own.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/core/fixture.h"
#include "engine/render/sky.h"

using engine::Material;
using engine::Renderer;
using engine::Scene;
using engine::Vec2;
using engine_test::SceneFixture;

TEST(Material, SharedMaterialShowsAnOffsetToEveryRenderer) {
    SceneFixture f;
    Renderer* a = nullptr;
    Renderer* b = nullptr;
    Renderer* own = nullptr;
    f.load([&](Scene& s) {
        auto road = Material::make("road");
        a = &s.create("road_a").add_component<Renderer>();
        b = &s.create("road_b").add_component<Renderer>();
        own = &s.create("grass").add_component<Renderer>();
        a->set_material(road);
        b->set_material(road);
    });
    // The offset is set through one renderer and read through the other, which works only if both
    // refer to the same material and not to copies.
    a->material()->set_texture_offset(Material::kMainTexture, {-0.25f, 0});
    EXPECT_EQ(b->material()->main_texture_offset(), (Vec2{-0.25f, 0}));
    EXPECT_EQ(own->material()->main_texture_offset(), (Vec2{0, 0}))
        << "a renderer without a shared material gets one of its own";
    // Offsets are kept per texture name, so moving the main texture leaves this one at zero.
    EXPECT_EQ(a->material()->texture_offset("_DetailTex"), (Vec2{0, 0}));
    EXPECT_EQ(own->material(), own->material()) << "made once, then kept";
}

TEST(Renderer, VisibleWhenEnabledActiveAndNotDebugOnly) {
    struct Case {
        const char* what;
        bool enabled;
        bool active;
        bool debug_only;
        bool show_debug;
        bool visible;
    };
    // The debug key lifts only the debug-only filter; a disabled renderer stays hidden even with
    // it on, as the last row shows.
    const Case cases[] = {
        {"plain", true, true, false, false, true},
        {"disabled", false, true, false, false, false},
        {"inactive", true, false, false, false, false},
        {"trigger volume hidden", true, true, true, false, false},
        {"trigger volume shown by debug key", true, true, true, true, true},
        {"debug key does not show a disabled one", false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f;
        Renderer* r = nullptr;
        f.load([&](Scene& s) {
            engine::Object& o = s.create("thing");
            r = &o.add_component<Renderer>();
            r->set_enabled(c.enabled);
            r->set_debug_only(c.debug_only);
            o.set_active(c.active);
        });
        EXPECT_EQ(r->visible(c.show_debug), c.visible);
        // The world holds a single renderer, so the collected list must have one entry or none, in
        // step with visible().
        EXPECT_EQ(engine::visible_renderers(f.world, c.show_debug).size(), c.visible ? 1u : 0u);
    }
}

TEST(RenderSettings, SkyMaterialIsMadeOncePerWorld) {
    engine::World first;
    engine::World second;
    // The sky stays null until sky_material is first called for that world.
    EXPECT_EQ(first.render_settings().sky, nullptr);
    engine::sky_material(first).set_float("_Rotation", 90);
    // Reading 90 back shows the second call returned the same material; a newly made one would
    // give 0, as the second world does below.
    EXPECT_EQ(engine::sky_material(first).get_float("_Rotation"), 90);
    EXPECT_EQ(first.render_settings().sky.get(), &engine::sky_material(first));
    EXPECT_EQ(engine::sky_material(second).get_float("_Rotation"), 0);
}
