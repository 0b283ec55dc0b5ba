#include "vehicle/camera_rig.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/static_box.h"
#include "engine/render/camera.h"
#include "vehicle_fixture.h"

using engine::Object;
using engine::Quat;
using engine::Ref;
using engine::Scene;
using engine::Vec3;
using vehicle::CameraRig;
using vehicle::CameraView;

namespace {

struct RigFixture : engine_test::SceneFixture {
    RigFixture() {
        load([&](Scene& s) {
            target = &s.create("bus");
            target->transform().set_rotation(Quat::euler(0, 90, 0));  // facing +x
            Object& cam = s.create("camera");
            camera = &cam.add_component<engine::Camera>();
            rig = &cam.add_component<CameraRig>();
            rig->set_target(target);
        });
        world.step(0.02);  // start: the rig snaps into place
    }
    Vec3 at() { return rig->transform().position(); }
    float off_desired() { return engine::distance(at(), rig->desired_position()); }
    Ref<Object> target;
    Ref<engine::Camera> camera;
    Ref<CameraRig> rig;
};

const CameraView kSeat{
    .eye = {-0.6f, 1.2f, 4}, .look = {-0.6f, 0.2f, 16}, .field_of_view = 70, .attached = true};

}  // namespace

TEST(CameraRig, StartsBehindAndAboveTheTargetLookingAtIt) {
    RigFixture f;
    const CameraView view;
    EXPECT_NEAR(f.at().x, view.eye.z, 1e-3f);  // behind: the target faces +x
    EXPECT_NEAR(f.at().y, view.eye.y, 1e-3f);
    const Vec3 sight = f.rig->transform().forward();
    const Vec3 to_look = (f.rig->look_point() - f.at()).normalized();
    EXPECT_GT(sight.dot(to_look), 0.999f);
    EXPECT_FLOAT_EQ(f.camera->field_of_view(), view.field_of_view);
}

TEST(CameraRig, EasesAfterAMovingTargetAlikeAtAnyFrameRate) {
    std::vector<float> lag;
    for (const double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(frame);
        RigFixture f;
        f.target->transform().set_position({20, 0, 0});  // jumps 20 m ahead
        const float start = f.off_desired();
        f.world.run_for(0.25, frame);
        const float after = f.off_desired();
        EXPECT_GT(after, 0.1f * start);  // eased, not jumped
        EXPECT_LT(after, 0.6f * start);
        lag.push_back(after);
        f.world.run_for(3, frame);
        EXPECT_LT(f.off_desired(), 0.01f);
    }
    EXPECT_NEAR(lag[0], lag[2], 0.01f * lag[0]);
}

// Between views from outside the target the picture eases, so a change of view
// is a move, not a jump; a seat inside the target at either end cuts, since an
// eased eye would pass through the body.
TEST(CameraRig, AChangeOfViewEasesUnlessASeatInsideIsAtEitherEnd) {
    const CameraView chase;
    const CameraView close{.eye = {0, 3.5f, -9}, .look = {0, 1.5f, 6}, .field_of_view = 50};
    const CameraView above{.eye = {0, 34, -4}, .look = {0, 0, 3}};
    const struct {
        const char* name;
        CameraView from, to;
        bool cuts;
    } cases[] = {{"chase to close", chase, close, false},
                 {"close to above", close, above, false},
                 {"chase to the seat", chase, kSeat, true},
                 {"the seat to above", kSeat, above, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RigFixture f;
        f.rig->set_view(c.from);
        f.rig->snap();
        f.rig->set_view(c.to);
        f.world.step(1.0 / 60);
        if (c.cuts) {
            EXPECT_LT(f.off_desired(), 1e-3f);
            EXPECT_FLOAT_EQ(f.camera->field_of_view(), c.to.field_of_view);
        } else {
            EXPECT_GT(f.off_desired(), 0.5f);
            f.world.run_for(3, 1.0 / 60);
            EXPECT_LT(f.off_desired(), 0.01f);
            EXPECT_NEAR(f.camera->field_of_view(), c.to.field_of_view, 0.01f);
        }
    }
}

// The seat rides in the target's full frame: on a slope and at speed it stays at
// the same spot of the cab and looks the way the cab does, frame after frame.
TEST(CameraRig, AnAttachedViewRidesWithTheTargetOnSlopesAndAtSpeed) {
    RigFixture f;
    f.rig->set_view(kSeat);
    const Quat pitched = Quat::euler(-8, 90, 3);  // climbing, leaning a little
    for (int frame = 1; frame <= 30; ++frame) {
        f.target->transform().set_position({0.5f * static_cast<float>(frame), 0, 0});  // 30 m/s
        f.target->transform().set_rotation(pitched);
        f.world.step(1.0 / 60);
        const engine::Transform& bus = f.target->transform();
        const Vec3 local = bus.rotation().conjugate().rotate(f.at() - bus.position());
        ASSERT_LT(engine::distance(local, kSeat.eye), 1e-3f) << "frame " << frame;
    }
    const Vec3 sight = f.rig->transform().forward();
    const Vec3 cab_ahead =
        pitched.rotate((kSeat.look - kSeat.eye).normalized());  // the seat's own line of sight
    EXPECT_GT(sight.dot(cab_ahead), 0.9999f);
}

// Only the picture reads the eye: a world nobody draws leaves the rig where it
// snapped, in a chase view and a seat alike, and a snap still places it.
TEST(CameraRig, AWorldThatDoesNotPresentLeavesTheEyeWhereItIs) {
    for (const bool seat : {false, true}) {
        SCOPED_TRACE(seat);
        RigFixture f;
        if (seat) f.rig->set_view(kSeat);
        f.world.set_presents(false);
        const Vec3 held = f.at();
        f.target->transform().set_position({20, 0, 5});
        f.world.run_for(1.0);
        EXPECT_EQ(f.at(), held);
        f.rig->snap();
        EXPECT_LT(f.off_desired(), 1e-3f);
        f.target->transform().set_position({40, 0, 5});
        f.world.set_presents(true);
        f.world.run_for(2.0);
        EXPECT_LT(f.off_desired(), 0.1f) << "a presenting world follows again";
    }
}

// Under a toll plaza's canopy or beside a hill the chase's eye would be inside it:
// on its arm from over the target it comes in at once to just short of what the
// arm meets, a camera-only box as much as a solid one, and eases back out once
// the way is clear.
TEST(CameraRig, ComesInShortOfWhatItsArmMeetsAndEasesBackOutOnceClear) {
    for (const bool camera_only : {false, true}) {
        SCOPED_TRACE(camera_only ? "camera-only" : "solid");
        RigFixture f;
        const float clear_x = f.at().x;  // -14: behind the target, which faces +x
        Object& wall = f.world.scenes().active()->create("wall");
        wall.transform().set_position({-9, 3, 0});
        wall.add_component<engine::BoxCollider>(
            engine::BoxColliderDef{.size = {1, 6, 10}, .camera_only = camera_only});
        f.world.step(1.0 / 60);
        // The wall's near face is at x = -8.5; the eye keeps the arm's radius off it.
        EXPECT_GT(f.at().x, -8.5f + 0.25f);
        EXPECT_LT(f.at().x, -8.5f + 0.6f);
        f.world.run_for(1.0);
        EXPECT_GT(f.at().x, -8.5f + 0.25f) << "it crept back into the wall";
        // It still looks at the target's look point.
        const Vec3 to_look = (f.rig->look_point() - f.at()).normalized();
        EXPECT_GT(f.rig->transform().forward().dot(to_look), 0.99f);

        wall.set_active(false);
        f.world.step(1.0 / 60);
        EXPECT_GT(f.at().x, clear_x + 4.0f) << "it jumped back rather than eased";
        f.world.run_for(2.0);
        EXPECT_NEAR(f.at().x, clear_x, 0.1f);
    }
}
