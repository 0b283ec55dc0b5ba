/*
 * Checks where sound is heard from and what an audio source keeps of the values it is given. The
 * listener tests build a scene through Ears and compare the position from listener_pose with the
 * coordinates placed there. The source test sets one component repeatedly, so each check starts
 * from what the last call left.
 */
#include "engine/audio/audio_listener.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/fixture.h"
#include "engine/render/camera.h"
#include "engine/transform.h"

using engine::Vec3;

namespace {

struct Ears : engine_test::SceneFixture {
    engine::Object* listener = nullptr;
    engine::Object* camera = nullptr;

    // load() steps the world before returning, so the builder runs while the parameters it
    // captures by reference still exist. An object not asked for leaves its pointer null.
    Ears(bool with_listener, bool with_camera) {
        load([&](engine::Scene& s) {
            if (with_camera) {
                camera = &s.create("camera");
                camera->transform().set_position({0, 5, -10});
                camera->add_component<engine::Camera>();
            }
            if (with_listener) {
                listener = &s.create("ears");
                listener->transform().set_position({3, 1, 2});
                listener->add_component<engine::AudioListener>();
            }
        });
    }
};

}  // namespace

TEST(AudioListener, TheListenerHearsElseTheMainCameraElseTheOrigin) {
    const struct {
        bool listener, camera;
        Vec3 heard_at;
    } cases[] = {{true, true, {3, 1, 2}}, {false, true, {0, 5, -10}}, {false, false, {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.listener) + std::to_string(c.camera));
        Ears f(c.listener, c.camera);
        const Vec3 at = engine::listener_pose(f.world).position;
        EXPECT_FLOAT_EQ(at.x, c.heard_at.x);
        EXPECT_FLOAT_EQ(at.y, c.heard_at.y);
        EXPECT_FLOAT_EQ(at.z, c.heard_at.z);
    }
}

TEST(AudioListener, ADisabledListenerHandsTheEarsToTheCamera) {
    Ears f(true, true);
    // The listener stands at z 2 and the camera at z -10, so z alone tells which was used.
    f.listener->get_component<engine::AudioListener>()->set_enabled(false);
    EXPECT_FLOAT_EQ(engine::listener_pose(f.world).position.z, -10.0f);
}

TEST(AudioSource, BlendAndDistancesKeepToTheirRangesAndThePositionIsTheObjects) {
    engine_test::SceneFixture f;
    engine::AudioSource* s = nullptr;
    f.load([&](engine::Scene& scene) {
        engine::Object& o = scene.create("speaker");
        o.transform().set_position({4, 0, -7});
        s = &o.add_component<engine::AudioSource>();
    });
    // NAN follows 2, so the expected 1 is also the blend already held.
    const struct { float set, kept; } blends[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {NAN, 1}};
    for (const auto& b : blends) {
        s->set_blend(b.set);
        EXPECT_FLOAT_EQ(s->blend(), b.kept) << b.set;
    }
    // Equal zeros must still leave a positive minimum and a strictly larger maximum.
    s->set_distances(0, 0);
    EXPECT_GT(s->min_distance(), 0.0f);
    EXPECT_GT(s->max_distance(), s->min_distance());
    s->set_distances(5, NAN);
    EXPECT_GT(s->max_distance(), s->min_distance()) << "a value that is not a number is ignored";
    // The blend is 1 by now, so blend alone does not make a source spatial.
    EXPECT_FALSE(s->spatial()) << "music and the interface are the default";
    EXPECT_FLOAT_EQ(s->position().x, 4.0f);
    EXPECT_FLOAT_EQ(s->position().z, -7.0f);
}
