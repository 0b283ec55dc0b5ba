/*
 * Builds the sun's orthographic view and owns the depth texture drawn through it. fit_shadow() is
 * pure arithmetic and touches no OpenGL state. For the texture, ensure() must have succeeded
 * before begin() binds and clears it; bind_texture() then offers it to the shaders that receive
 * shadows.
 */
#include "desktop/shadow_map.h"

#include <epoxy/gl.h>

#include <cmath>

namespace desktop {

ShadowFrame fit_shadow(const engine::Vec3& toward_sun, const engine::Vec3& centre, float radius,
                       int texels, float depth) {
    const engine::Vec3 f = (-toward_sun).normalized();
    // Any "up" across the light's axis will do; pick one that is not along it.
    const engine::Vec3 guide = std::fabs(f.y) > 0.95f ? engine::Vec3{0, 0, 1} : engine::Vec3::up();
    // r, u and f are perpendicular unit axes: across, up and along the light. A guide nearly
    // parallel to f would make this cross product almost zero and its direction unstable.
    const engine::Vec3 r = guide.cross(f).normalized();
    const engine::Vec3 u = f.cross(r);
    // Radius 40 with 2048 texels gives 80 / 2048, about 0.039 m a texel. The centre moves only in
    // such whole steps across the light; depth needs no snapping.
    const float texel = 2.0f * radius / static_cast<float>(texels);
    const float cx = std::floor(r.dot(centre) / texel) * texel;
    const float cy = std::floor(u.dot(centre) / texel) * texel;
    const float cz = f.dot(centre);

    ShadowFrame s;
    Mat4& m = s.light_view_projection;
    const engine::Vec3 rows[3] = {r / radius, u / radius, f / depth};
    const float offsets[3] = {-cx / radius, -cy / radius, -cz / depth};
    for (int row = 0; row < 3; ++row) {
        m.at(row, 0) = rows[row].x;
        m.at(row, 1) = rows[row].y;
        m.at(row, 2) = rows[row].z;
        m.at(row, 3) = offsets[row];
    }
    m.at(3, 3) = 1;
    // Maps clip space -1..1 to 0..1: halve, then add a half, so -1 gives 0 and 1 gives 1.
    Mat4 to_texture = Mat4::identity();
    for (int i = 0; i < 3; ++i) {
        to_texture.at(i, i) = 0.5f;
        to_texture.at(i, 3) = 0.5f;
    }
    s.texture_matrix = to_texture * m;
    s.texel_metres = texel;
    return s;
}

ShadowMap::~ShadowMap() {
    release();
}

void ShadowMap::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    size_ = 0;
}

// size_ is set only on success, so a failed attempt leaves it 0 and the next call tries again.
bool ShadowMap::ensure(int texels) {
    if (texels == size_ && texture_) return true;
    release();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, texels, texels, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear comparison: each lookup is the lit share of the 2 x 2 texels around it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum no_colour = GL_NONE;  // glDrawBuffer is not in OpenGL ES
    glDrawBuffers(1, &no_colour);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        return false;
    }
    size_ = texels;
    return true;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so with writes off the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::bind_texture(std::uint32_t unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace desktop
