#include "desktop/shadow_map.h"

#include <gtest/gtest.h>

#include <cmath>

using desktop::fit_shadow;
using desktop::ShadowFrame;
using desktop::Vec4;
using engine::Vec3;

namespace {

Vec4 to_texture(const ShadowFrame& s, const Vec3& p) {
    return s.texture_matrix * Vec4{p.x, p.y, p.z, 1};
}

const Vec3 kSun = Vec3{0.35f, 0.8f, -0.45f}.normalized();

}  // namespace

// What the map covers: the square around its centre fills the texture, what lies
// along a sunbeam falls on one texel, and what is nearer the sun has the smaller
// depth, so it shadows what lies beyond it on the same beam. A sun straight
// overhead is a sun too.
TEST(ShadowMap, TheSquareAroundTheCentreFillsTheTextureAndASunbeamOneTexel) {
    for (const Vec3 sun : {kSun, Vec3{0, 1, 0}, Vec3{-0.9f, 0.1f, 0.2f}.normalized()}) {
        SCOPED_TRACE(sun.x);
        const Vec3 centre{120, 0, -40};
        const ShadowFrame s = fit_shadow(sun, centre, 50, 1024);
        EXPECT_NEAR(s.texel_metres, 100.0f / 1024, 1e-5f);
        const Vec4 c = to_texture(s, centre);
        EXPECT_NEAR(c.x, 0.5f, 0.002f);
        EXPECT_NEAR(c.y, 0.5f, 0.002f);
        EXPECT_NEAR(c.z, 0.5f, 1e-4f);
        const Vec4 roof = to_texture(s, centre + sun * 12.0f);
        EXPECT_NEAR(roof.x, c.x, 1e-4f);
        EXPECT_NEAR(roof.y, c.y, 1e-4f);
        EXPECT_LT(roof.z, c.z) << "the caster nearer the sun is not in front";
        // Every corner of the ground square within the texture, none far inside.
        float widest = 0;
        for (const Vec3 corner : {Vec3{50, 0, 50}, Vec3{-50, 0, 50}, Vec3{50, 0, -50}}) {
            const Vec4 t = to_texture(s, centre + corner);
            widest = std::max({widest, std::fabs(t.x - 0.5f), std::fabs(t.y - 0.5f)});
        }
        EXPECT_GT(widest, 0.3f);
    }
}

// As the view moves, the map's texels stay on one grid in the world: a point's
// texel coordinate only ever moves by whole texels, so shadow edges do not crawl.
TEST(ShadowMap, MovingTheViewMovesTheMapByWholeTexels) {
    const Vec3 post{7.3f, 2.0f, 11.9f};
    const int texels = 1024;
    const ShadowFrame first = fit_shadow(kSun, {0, 0, 0}, 50, texels);
    const Vec4 at_first = to_texture(first, post);
    for (const Vec3 step : {Vec3{0.01f, 0, 0}, Vec3{0.37f, 0, 0.21f}, Vec3{3.3f, 1, -8.1f}}) {
        SCOPED_TRACE(step.x);
        const Vec4 now = to_texture(fit_shadow(kSun, step, 50, texels), post);
        for (const float moved : {(now.x - at_first.x) * texels, (now.y - at_first.y) * texels}) {
            EXPECT_NEAR(moved, std::round(moved), 0.02f);
        }
    }
}
