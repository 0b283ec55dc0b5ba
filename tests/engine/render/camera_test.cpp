/*
 * Checks how Camera::main picks one camera from a world and how a camera guards its clip planes.
 * Each test builds its scene inside the fixture's load callback, keeps raw pointers to the cameras
 * created there, and queries the world after loading. The choice follows the current state, so
 * disabling a camera changes the next answer.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/fixture.h"

using engine::Camera;
using engine::Scene;
using engine_test::SceneFixture;

TEST(Camera, MainIsTheEnabledActiveCameraWithTheHighestDepth) {
    struct Cam {
        float depth;
        bool enabled = true;
        bool active = true;
        bool persistent = false;
    };
    struct Case {
        const char* what;
        std::vector<Cam> cameras;
        int expected;  // index into cameras, -1 for none
    };
    // Cam's defaults let a row name only what matters: {5, true, false} is depth 5, enabled, on an
    // inactive object.
    const Case cases[] = {
        {"no camera", {}, -1},
        {"highest depth wins", {{0}, {5}, {2}}, 1},
        {"negative depths", {{-3}, {-1}}, 1},
        {"a tie goes to the first", {{1}, {1}}, 0},
        {"disabled camera skipped", {{0}, {5, false}}, 0},
        {"inactive object skipped", {{0}, {5, true, false}}, 0},
        {"nothing in play", {{0, false}, {5, true, false}}, -1},
        {"persistent root counts", {{0}, {5, true, true, true}}, 1},
        {"active scene before persistent on a tie", {{1, true, true, true}, {1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f;
        std::vector<Camera*> made;
        f.load([&](Scene& s) {
            for (const Cam& want : c.cameras) {
                engine::Object& o = s.create("cam");
                Camera& cam = o.add_component<Camera>();
                cam.set_depth(want.depth);
                cam.set_enabled(want.enabled);
                o.set_active(want.active);
                // In the last case the persistent camera is created first and ties at depth 1, yet
                // index 1 is expected, so belonging to the active scene outranks creation order.
                if (want.persistent) o.set_survives_scene_load();
                made.push_back(&cam);
            }
        });
        EXPECT_EQ(Camera::main(f.world), c.expected < 0 ? nullptr : made[c.expected]);
    }
}

TEST(Camera, SwitchingTheMainCameraOffHandsTheViewOn) {
    SceneFixture f;
    Camera* level = nullptr;
    Camera* cut_scene = nullptr;
    f.load([&](Scene& s) {
        level = &s.create("level").add_component<Camera>();
        cut_scene = &s.create("cut").add_component<Camera>();
        cut_scene->set_depth(1);
    });
    EXPECT_EQ(Camera::main(f.world), cut_scene);
    cut_scene->set_enabled(false);
    EXPECT_EQ(Camera::main(f.world), level);
}

TEST(Camera, RefusesImpossibleClipPlanes) {
    SceneFixture f;
    Camera* cam = nullptr;
    f.load([&](Scene& s) { cam = &s.create("cam").add_component<Camera>(); });
    engine::LogCapture log;
    // Near beyond far and near equal to zero are both refused with a log line, and the near plane
    // keeps its earlier 0.3.
    cam->set_clip_planes(10, 5);
    cam->set_clip_planes(0, 5);
    EXPECT_EQ(log.count("0 < near < far"), 2);
    EXPECT_FLOAT_EQ(cam->near_clip(), 0.3f);
    cam->set_clip_planes(0.1f, 500);
    EXPECT_FLOAT_EQ(cam->far_clip(), 500);
}
