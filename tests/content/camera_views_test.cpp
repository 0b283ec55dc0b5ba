// The camera-view button's four views, through the real level scenes: where the
// level camera settles around the bus for each number, and that the number the
// player chose opens the next level, in every mode that has the button.

#include <gtest/gtest.h>

#include <string>

#include "content/bus_model.h"
#include "content/scenes/terrain_scene_parts.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/widget_lookup.h"
#include "game/services/cross_scene.h"
#include "gameplay_fixture.h"
#include "mode1_fixture.h"
#include "mode2_fixture.h"
#include "mode3_fixture.h"
#include "terrain_fixture.h"

using content_test::kFrame;
using content_test::Mode1Fixture;
using content_test::Mode2Fixture;
using content_test::Mode3Fixture;
using engine::Vec3;

namespace {

// The kept view is a static of the running game: each test starts from the one it
// names and leaves the chase behind for the next.
struct KeptView {
    explicit KeptView(int view) { cross_scene::camera_view = view; }
    ~KeptView() { cross_scene::camera_view = 0; }
};

// Where the camera on screen is, in the bus's frame, and where it looks.
struct Seen {
    Vec3 at;
    Vec3 sight;  // in the bus's frame too
};

Seen seen_from(engine::World& world, engine::Object& bus) {
    engine::Camera* cam = engine::Camera::main(world);
    EXPECT_TRUE(cam);
    if (!cam) return {};
    const engine::Transform& b = bus.transform();
    const engine::Quat back = b.rotation().conjugate();
    return {back.rotate(cam->transform().position() - b.position()),
            back.rotate(cam->transform().forward())};
}

// The body's box of garage model `model` in the bus's frame.
struct Body {
    float half_w, bottom, top, half_l, window_lo, window_hi;
};
Body body_of(int model) {
    const content::BusModel& m = content::kBusModels[static_cast<std::size_t>(model)];
    const float bottom = -content::ride_height(m) + m.clearance;
    return {m.size.x / 2,
            bottom,
            bottom + m.size.y,
            m.size.z / 2,
            bottom + m.layout.lower.lo * m.size.y,
            bottom + m.layout.lower.hi * m.size.y};
}

bool inside(const Body& b, const Vec3& p) {
    return std::abs(p.x) < b.half_w && p.y > b.bottom && p.y < b.top && std::abs(p.z) < b.half_l;
}

// Checks that view `view` is the one seen, with the bus of model `model`.
void expect_view(int view, const Seen& s, const Body& b) {
    const float chase_distance = 14.0f;  // the chase's eye from the bus's centre
    switch (view) {
        case 0:  // behind and above, looking ahead
            EXPECT_LT(s.at.z, -(b.half_l + 5));
            EXPECT_GT(s.at.y, b.top);
            EXPECT_GT(s.sight.z, 0.9f);
            break;
        case 1:  // behind and above as well, nearer
            EXPECT_LT(s.at.z, -b.half_l);
            EXPECT_GT(s.at.y, b.top);
            EXPECT_LT(s.at.length(), 0.85f * chase_distance);
            EXPECT_GT(s.sight.z, 0.9f);
            break;
        case 2:  // in the cab, eyes in the window band, looking out ahead
            EXPECT_TRUE(inside(b, s.at)) << s.at.x << " " << s.at.y << " " << s.at.z;
            EXPECT_GT(s.at.z, 0.5f * b.half_l);
            EXPECT_GT(s.at.y, b.window_lo);
            EXPECT_LT(s.at.y, b.window_hi);
            EXPECT_GT(s.sight.z, 0.98f);
            break;
        case 3:  // high over the bus, looking down
            EXPECT_GT(s.at.y, 25.0f);
            EXPECT_LT(std::abs(s.at.z), 10.0f);
            EXPECT_LT(s.sight.y, -0.9f);
            break;
    }
}

template <class Controller>
int shown_image(Controller& g) {
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
        if (!g.Cam_NUMBR_PNG[i].active_self()) continue;
        if (shown >= 0) return -2;  // more than one
        shown = i;
    }
    return shown;
}

}  // namespace

TEST(CameraViews, EachNumberOfTheCameraButtonSettlesOnItsViewOfTheBus) {
    KeptView kept(0);
    const int model = 1;
    Mode1Fixture f(1, model);
    f.load();
    f.until_driving();
    for (int view = 0; view < 4; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        if (view > 0) {
            engine::Button* camera = engine::find_button(f.world, "Camera");
            ASSERT_TRUE(camera);
            camera->click();
        }
        EXPECT_EQ(shown_image(f.g()), view);
        EXPECT_EQ(cross_scene::camera_view, view);
        f.world.run_for(3.0, kFrame);
        expect_view(view, seen_from(f.world, f.bus()), body_of(model));
    }
}

// Each bus has its own seat: the driver's view sits in its cab, whatever its shape.
TEST(CameraViews, EveryBusHasItsDriversSeatView) {
    KeptView kept(2);
    for (int model = 0; model < content::kGarageBusCount; ++model) {
        SCOPED_TRACE(content::kBusModels[static_cast<std::size_t>(model)].name);
        Mode1Fixture f(1, model);
        f.load();
        f.until_driving();
        f.world.run_for(0.5, kFrame);
        expect_view(2, seen_from(f.world, f.bus()), body_of(model));
    }
}

TEST(CameraViews, TheChosenViewOpensTheReloadedLevel) {
    KeptView kept(0);
    Mode1Fixture f(1);
    f.load();
    f.until_driving();
    f.g().Cam_PNG();
    f.g().Cam_PNG();
    f.g().Cam_PNG();                       // high above
    f.world.scenes().load("GamePlayBus");  // as Replay and Next do
    f.world.step(0);
    f.world.step(kFrame);
    EXPECT_EQ(f.g().p, 3);
    EXPECT_EQ(shown_image(f.g()), 3) << "the image shows the kept view from the start";
    f.until_driving();
    expect_view(3, seen_from(f.world, f.bus()), body_of(0));
    f.g().Cam_PNG();
    EXPECT_EQ(shown_image(f.g()), 0);
    f.world.run_for(3.0, kFrame);
    expect_view(0, seen_from(f.world, f.bus()), body_of(0));
}

// Mode 2's camera is the scene's own follower: the seat makes it ride with the bus.
TEST(CameraViews, ModeTwoOpensOnTheKeptViewAndItsFollowerTakesTheSeat) {
    KeptView kept(2);
    const int model = 3;
    Mode2Fixture f(3, model);
    f.start();
    ASSERT_TRUE(f.g().driving());
    EXPECT_EQ(shown_image(f.g()), 2);
    f.world.run_for(0.5, Mode2Fixture::kFrame);
    expect_view(2, seen_from(f.world, f.bus()), body_of(model));
    f.g().Cam_PNG();
    f.world.run_for(3.0, Mode2Fixture::kFrame);
    expect_view(3, seen_from(f.world, f.bus()), body_of(model));
}

TEST(CameraViews, ModeThreeOpensOnTheKeptView) {
    KeptView kept(1);
    const int model = 4;
    Mode3Fixture f(1, model);
    f.load();
    f.until_driving();
    EXPECT_EQ(shown_image(f.g()), 1);
    f.world.run_for(3.0, Mode3Fixture::kFrame);
    expect_view(1, seen_from(f.world, f.bus()), body_of(model));
}

// From the seat the bus's own body is not drawn (its tinted glass would darken the
// road) and the cab stands in for it, but only while the seat is on screen: the
// boarding view, or any view from outside, sees the whole bus.
TEST(CameraViews, TheCabStandsInForTheBodyOnlyWhileTheSeatIsOnScreen) {
    KeptView kept(2);
    Mode1Fixture f(1);
    f.load();
    f.until_driving();
    f.world.step(kFrame);
    engine::Renderer& body = *f.bus().get_component<engine::Renderer>();
    engine::Object* cab = f.asset(8).find_descendant("Driver's Cab");
    ASSERT_TRUE(cab);
    EXPECT_FALSE(body.enabled());
    EXPECT_TRUE(cab->active_self());

    auto& level_camera = *f.asset(8).get_component<engine::Camera>();
    level_camera.set_enabled(false);  // as the boarding does
    f.world.step(kFrame);
    EXPECT_TRUE(body.enabled());
    EXPECT_FALSE(cab->active_self());

    level_camera.set_enabled(true);
    f.world.step(kFrame);
    EXPECT_FALSE(body.enabled());
    f.g().Cam_PNG();  // high above
    f.world.step(kFrame);
    EXPECT_TRUE(body.enabled());
    EXPECT_FALSE(cab->active_self());

    // A world nobody draws leaves them, and puts them right the first frame it
    // presents.
    f.world.set_presents(false);
    for (int press = 0; press < 3; ++press) f.g().Cam_PNG();  // round to the seat
    f.world.step(kFrame);
    ASSERT_EQ(f.g().camera_views->shown(), 2);
    f.world.set_presents(true);
    f.world.step(kFrame);
    EXPECT_FALSE(body.enabled());
    EXPECT_TRUE(cab->active_self());
}

// The second campaign's levels step the same views by their own button (and C),
// and open on the kept one: the school bus from its chase to the seat and on, the
// pick-up bus from the kept view above.
TEST(CameraViews, TheSecondCampaignsViewButtonStepsTheViewsAndOpensOnTheKeptOne) {
    {
        KeptView kept(0);
        content_test::GameplayFixture f(1);
        f.load();
        f.until_driving();
        for (int view = 1; view < 4; ++view) {
            SCOPED_TRACE("school bus, view " + std::to_string(view));
            engine::Button* camera = engine::find_button(f.world, "Camera");
            ASSERT_TRUE(camera) << "no view button while driving";
            camera->click();
            EXPECT_EQ(cross_scene::camera_view, view);
            f.world.run_for(3.0, kFrame);
            expect_view(view, seen_from(f.world, f.bus()), body_of(0));
        }
        engine::find_button(f.world, "Camera")->click();
        EXPECT_EQ(cross_scene::camera_view, 0) << "after the last view the first again";
    }
    KeptView kept(3);
    content_test::TerrainFixture f(1);
    f.load();
    ASSERT_TRUE(f.world.run_until([&] { return f.g().driving(); }, 5.0, kFrame));
    f.world.run_for(3.0, kFrame);
    expect_view(3, seen_from(f.world, f.bus()), body_of(content::terrain_scene::kTerrainBusModel));
}
