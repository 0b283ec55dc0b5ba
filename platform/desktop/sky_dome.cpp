/*
 * Paints the background with one shader program and an empty vertex array, since the triangle's
 * corners come from gl_VertexID. The vertex stage turns each corner into a view ray, and the
 * fragment stage colours the sky by that ray's direction. draw() needs the frame block filled and
 * bound beforehand.
 */
#include "desktop/sky_dome.h"

#include <epoxy/gl.h>

#include "desktop/frame_block.h"
#include "desktop/gl_program.h"

namespace desktop {
namespace {

// IDs 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), which enclose the whole screen. z
// equal to w puts the depth at 1.
const char* const kSkyVertex = R"(
out vec3 v_ray;
void main() {
    // One triangle that covers the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ray = u_ray_forward.xyz + p.x * u_ray_right.xyz + p.y * u_ray_up.xyz;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The 0.06 added to d.y keeps the cloud coordinates finite at the horizon. Dividing by total keeps
// n in 0..1 for whatever number of layers, so the cover thresholds hold: two layers sum to 0.55 +
// 0.275 = 0.825.
const char* const kSkyFragment = R"(
in vec3 v_ray;
out vec4 frag;

float hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

void main() {
    vec3 d = normalize(v_ray);
    float up = max(d.y, 0.0);
    vec3 sky = mix(u_fog.rgb, u_zenith.rgb, pow(up, 0.5));
    float towards = max(dot(d, u_sun.xyz), 0.0);
    vec3 sun = u_sun_color.rgb;
    // The glow around the sun, wide and warm when it is low, and its disc.
    sky += sun * (0.35 * pow(towards, 6.0) + 0.25 * pow(towards, 48.0));
    sky += sun * 6.0 * smoothstep(0.99955, 0.9997, towards);
#if CLOUDS > 0
    if (d.y > 0.0) {
        // Clouds on a flat layer high above: far ones crowd toward the horizon.
        vec2 p = d.xz / (d.y + 0.06) * 1.4 + vec2(u_sky_ambient.w * 0.004, u_sky_ambient.w * 0.0015);
        float n = 0.0, amp = 0.55, total = 0.0;
        for (int i = 0; i < CLOUDS; ++i) {
            n += amp * noise(p);
            total += amp;
            p = p * 2.07 + vec2(3.1, 1.7);
            amp *= 0.5;
        }
        n /= total;
        float cover = smoothstep(0.48, 0.72, n) * smoothstep(0.0, 0.18, d.y);
        vec3 lit = u_sky_ambient.rgb * 2.6 + sun * (0.9 + 1.2 * pow(towards, 4.0));
        vec3 shade = mix(lit, u_fog.rgb * 0.8, smoothstep(0.6, 0.95, n) * 0.5);
        sky = mix(sky, shade, cover * 0.9);
    }
#endif
    frag = vec4(finish(sky), 1.0);
}
)";

}  // namespace

SkyDome::SkyDome(int clouds) {
    const ShaderDefines defines{{"CLOUDS", clouds}};
    program_ = link_program(shader_source(defines, {kFrameGlsl, kSkyVertex}),
                            shader_source(defines, {kFrameGlsl, kSkyFragment}));
    bind_uniform_block(program_, "Frame", kFrameBlockBinding);
    glGenVertexArrays(1, &vao_);
}

SkyDome::~SkyDome() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void SkyDome::draw() const {
    glUseProgram(program_);
    glBindVertexArray(vao_);
    // The triangle lies exactly at the cleared depth of 1, where GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    // Depth writes and GL_LESS are set again for later drawing; face culling stays off.
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
}

}  // namespace desktop
