#include "vehicle/camera_rig.h"

#include <gtest/gtest.h>

#include "vehicle_fixture.h"

using engine::Object;
using engine::Ref;
using engine::Scene;
using engine::Vec3;
using vehicle::CameraRig;

namespace {

struct RigFixture : engine_test::SceneFixture {
    RigFixture() {
        load([&](Scene& s) {
            target = &s.create("bus");
            target->transform().set_rotation(engine::Quat::euler(0, 90, 0));  // facing +x
            rig = &s.create("camera").add_component<CameraRig>();
            rig->set_target(target);
        });
        world.step(0.02);  // start: the rig snaps into place
    }
    Vec3 camera() { return rig->transform().position(); }
    Ref<Object> target;
    Ref<CameraRig> rig;
};

}  // namespace

TEST(CameraRig, StartsBehindAndAboveTheTargetLookingAtIt) {
    RigFixture f;
    const vehicle::CameraRigDef def;
    EXPECT_NEAR(f.camera().x, -def.distance, 1e-3f);
    EXPECT_NEAR(f.camera().y, def.height, 1e-3f);
    const Vec3 view = f.rig->transform().forward();
    const Vec3 to_target = (f.rig->look_point() - f.camera()).normalized();
    EXPECT_GT(view.dot(to_target), 0.999f);
}

TEST(CameraRig, EasesAfterAMovingTargetAlikeAtAnyFrameRate) {
    std::vector<float> lag;
    for (const double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(frame);
        RigFixture f;
        f.target->transform().set_position({20, 0, 0});  // jumps 20 m ahead
        const float start = engine::distance(f.camera(), f.rig->desired_position());
        f.world.run_for(0.25, frame);
        const float after = engine::distance(f.camera(), f.rig->desired_position());
        EXPECT_GT(after, 0.1f * start);  // eased, not jumped
        EXPECT_LT(after, 0.6f * start);
        lag.push_back(after);
        f.world.run_for(3, frame);
        EXPECT_LT(engine::distance(f.camera(), f.rig->desired_position()), 0.01f);
    }
    EXPECT_NEAR(lag[0], lag[2], 0.01f * lag[0]);
}
