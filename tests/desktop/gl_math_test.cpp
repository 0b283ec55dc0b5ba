#include "desktop/gl_math.h"
#include "desktop/scene_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

using desktop::Mat4;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec2 kWindow{1280, 720};

Mat4 camera(const Vec3& eye, const Quat& rotation) {
    return desktop::perspective(60, kWindow.x / kWindow.y, 0.3f, 1000) *
           desktop::view_matrix(eye, rotation);
}

}  // namespace

// The engine looks along +z with x to the right: what lies ahead of a camera is at
// the centre of the window, its right is to the right, its up is up, behind is not drawn.
TEST(GlMath, CameraSeesItsForwardAtTheCentreItsRightOnTheRightAndItsUpAbove) {
    struct Case {
        const char* what;
        Vec3 eye;
        Quat rotation;
    };
    const Case cases[] = {
        {"identity", {0, 0, 0}, Quat{}},
        {"yawed a quarter turn", {3, 1, -2}, Quat::euler(0, 90, 0)},
        {"pitched down", {0, 10, 0}, Quat::euler(30, 0, 0)},
        {"yawed back and rolled", {-5, 2, 7}, Quat::euler(10, 200, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Mat4 vp = camera(c.eye, c.rotation);
        const Vec3 f = c.rotation.rotate(Vec3::forward());
        const Vec3 r = c.rotation.rotate(Vec3::right());
        const Vec3 u = c.rotation.rotate(Vec3::up());
        const auto ahead = desktop::project_to_window(vp, c.eye + f * 10, kWindow);
        ASSERT_TRUE(ahead.has_value());
        EXPECT_NEAR(ahead->x, 640, 0.5);
        EXPECT_NEAR(ahead->y, 360, 0.5);
        const auto right = desktop::project_to_window(vp, c.eye + f * 10 + r, kWindow);
        const auto above = desktop::project_to_window(vp, c.eye + f * 10 + u, kWindow);
        ASSERT_TRUE(right && above);
        EXPECT_GT(right->x, 660);
        EXPECT_NEAR(right->y, 360, 0.5);
        EXPECT_LT(above->y, 340);
        EXPECT_NEAR(above->x, 640, 0.5);
        EXPECT_FALSE(desktop::project_to_window(vp, c.eye - f * 10, kWindow).has_value());
    }
}

TEST(GlMath, PerspectiveMapsTheClipPlanesToTheDepthRange) {
    const Mat4 p = desktop::perspective(60, 16.0f / 9.0f, 0.5f, 200);
    for (const auto& [z, depth] : {std::pair{-0.5f, -1.0f}, std::pair{-200.0f, 1.0f}}) {
        const desktop::Vec4 clip = p * desktop::Vec4{0, 0, z, 1};
        EXPECT_NEAR(clip.z / clip.w, depth, 1e-4);
    }
}

// Lighting needs normals that stay perpendicular to the surface when a part is
// stretched (a 12 m bus body from a unit cube).
TEST(GlMath, NormalMatrixKeepsNormalsPerpendicularUnderNonUniformScale) {
    const Mat4 model = Mat4::trs({1, 2, 3}, Quat::euler(20, 35, 0), {2.6f, 3.3f, 12});
    const Vec3 n{0.6f, 0.8f, 0};         // a unit-mesh normal
    const Vec3 tangent{0.8f, -0.6f, 0};  // perpendicular to it on the surface
    const desktop::Mat3 nm = desktop::normal_matrix(model);
    const auto& m = nm.m;
    const Vec3 n2{m[0] * n.x + m[3] * n.y + m[6] * n.z, m[1] * n.x + m[4] * n.y + m[7] * n.z,
                  m[2] * n.x + m[5] * n.y + m[8] * n.z};
    const Vec3 t2 = model.transform_point(tangent) - model.transform_point({});
    EXPECT_NEAR(n2.normalized().dot(t2.normalized()), 0, 1e-5);
}

// The renderer skips whatever lies wholly outside the view: behind the camera, off
// to a side, beyond the far plane; a sphere that reaches into the view is kept.
TEST(GlMath, CullingKeepsWhatReachesIntoTheView) {
    const desktop::Mat4 vp = desktop::perspective(60, 16.0f / 9, 0.3f, 300) *
                             desktop::view_matrix({0, 2, 0}, engine::Quat{});
    struct Case {
        engine::Vec3 centre;
        float radius;
        bool seen;
    };
    const Case cases[] = {{{0, 2, 50}, 1, true},      {{0, 2, -20}, 1, false},
                          {{0, 2, -20}, 25, true},    {{200, 2, 20}, 5, false},
                          {{22, 2, 20}, 5, true},     {{0, 2, 400}, 10, false},
                          {{0, -100, 30}, 10, false}, {{0, 2, 0.1f}, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.centre.x << "," << c.centre.y << "," << c.centre.z);
        EXPECT_EQ(desktop::in_view(vp, c.centre, c.radius), c.seen);
    }
}
