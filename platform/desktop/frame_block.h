#pragma once
// What every scene shader knows of the frame, in one uniform block (std140) that
// is written once a frame: the view, the sun and its shadow map, the sky's light
// and the haze, the lamps nearest the eye, the hour's colour grade. FrameBlock is
// the C++ side byte for byte (every member a multiple of 16 bytes, as std140 lays
// vec4s and mat4s), kFrameGlsl the shaders' side with the helpers they share.

#include <array>
#include <cstddef>
#include <cstdint>

namespace desktop {

// Spot lamps lit at once at most (RenderQuality::max_lamps picks how many).
inline constexpr std::size_t kMaxLampSlots = 4;
inline constexpr std::uint32_t kFrameBlockBinding = 0;
inline constexpr std::uint32_t kShadowTextureUnit = 1;

using Vec4f = std::array<float, 4>;

struct FrameBlock {
    std::array<float, 16> view_proj{};
    std::array<float, 16> shadow{};  // world -> shadow texture and depth, 0..1
    std::array<float, 16> light{};   // world -> the sun's clip space
    Vec4f camera{};                  // eye; w: the draw distance, where the haze is whole
    Vec4f sun{};                     // toward the sun; w: a shadow texel in metres
    Vec4f sun_color{};               // linear; w: 0 by day .. 1 with lamps and windows lit
    Vec4f sky_ambient{};             // linear; w: seconds, for the clouds' drift
    Vec4f ground_ambient{};          // linear
    Vec4f fog{};                     // linear: the horizon's colour
    Vec4f zenith{};                  // linear
    Vec4f grade{};                   // gain; w: saturation
    // The sky's rays: the camera's axes, right and up scaled to the view's edges.
    Vec4f ray_right{}, ray_up{}, ray_forward{};
    std::array<Vec4f, kMaxLampSlots> lamp_pos{}, lamp_dir{}, lamp_color{};
    // cos of the outer angle, 1 / (cos inner - cos outer), 1 / range.
    std::array<Vec4f, kMaxLampSlots> lamp_cone{};
    std::array<std::int32_t, 4> lamp_count{};
};
// std140 places each member where the shaders' block expects it only without padding.
static_assert(offsetof(FrameBlock, camera) == 3 * 64);
static_assert(offsetof(FrameBlock, lamp_pos) == 3 * 64 + 11 * 16);
static_assert(offsetof(FrameBlock, lamp_count) == 3 * 64 + (11 + 4 * kMaxLampSlots) * 16);
static_assert(sizeof(FrameBlock) == 3 * 64 + (12 + 4 * kMaxLampSlots) * 16);

inline constexpr const char* kFrameGlsl = R"(
layout(std140) uniform Frame {
    mat4 u_view_proj;
    mat4 u_shadow;
    mat4 u_light;
    vec4 u_camera;
    vec4 u_sun;
    vec4 u_sun_color;
    vec4 u_sky_ambient;
    vec4 u_ground_ambient;
    vec4 u_fog;
    vec4 u_zenith;
    vec4 u_grade;
    vec4 u_ray_right;
    vec4 u_ray_up;
    vec4 u_ray_forward;
    vec4 u_lamp_pos[4];
    vec4 u_lamp_dir[4];
    vec4 u_lamp_color[4];
    vec4 u_lamp_cone[4];
    ivec4 u_lamp_count;
};
// Colours are authored as the eye sees them; light adds up in linear terms
// (gamma 2: squared in, rooted out).
vec3 to_linear(vec3 c) { return c * c; }
// Linear light to the screen, through the hour's grade.
vec3 finish(vec3 light) {
    vec3 c = sqrt(max(light, 0.0));
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    return max(mix(vec3(grey), c, u_grade.a), 0.0) * u_grade.rgb;
}
)";

}  // namespace desktop
