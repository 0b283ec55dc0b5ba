#pragma once
// The sun's shadow map: a depth texture seen from the sun, square around the part
// of the scene the player looks at, and the matrices that carry a world point into
// it. The square keeps its texels on a fixed world grid as the camera moves (its
// centre is snapped to whole texels), so the edges of shadows stay still instead
// of crawling.
//
// Receivers sample it through `texture_matrix` (world -> 0..1 texture and depth)
// with the comparison the texture is set up for, which filters 2 x 2 texels.

#include <cstdint>

#include "desktop/gl_math.h"
#include "engine/math.h"

namespace desktop {

struct ShadowFrame {
    Mat4 light_view_projection;  // world -> the sun's clip space
    Mat4 texture_matrix;         // world -> shadow texture coordinates and depth, 0..1
    float texel_metres = 0;      // the world size of one texel
};

// The sun's view of a square `radius` metres around `centre`, `texels` a side,
// looking along -`toward_sun`; what stands up to `depth` metres toward the sun or
// away from it stays inside the depth range.
ShadowFrame fit_shadow(const engine::Vec3& toward_sun, const engine::Vec3& centre, float radius,
                       int texels, float depth = 150.0f);

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes (or keeps) the texture `texels` a side; false when the driver refuses it.
    bool ensure(int texels);
    void release();
    // Binds its framebuffer, clears the depth and sets the viewport; the caller draws
    // the casters, then binds the target it draws the scene into.
    void begin() const;
    void bind_texture(std::uint32_t unit) const;
    int size() const { return size_; }

private:
    std::uint32_t texture_ = 0, framebuffer_ = 0;
    int size_ = 0;
};

}  // namespace desktop
