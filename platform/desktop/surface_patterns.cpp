#include "desktop/surface_patterns.h"

#include <array>
#include <string_view>

namespace desktop {
namespace {

// Arithmetic hashing: no sine, which software rendering pays dearly for.
constexpr std::string_view kHelpers = R"(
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
)";

constexpr std::string_view kPlain = R"(
vec3 surface_color(vec3 base, inout float shine) { return base; }
)";

constexpr std::string_view kAsphalt = R"(
vec3 surface_color(vec3 base, inout float shine) {
    if (v_local_normal.y < 0.5) return base * 0.8;
    float half_width = v_detail > 0.0 ? v_detail : v_size.x * 0.5;
    float across = v_surface.x;
    float along = v_surface.y / 8.0 * v_texture.w + v_texture.y;
    vec3 c = base * (0.92 + 0.14 * noise(v_surface * 3.0));
    float edge = max(half_width - 0.45, 0.0);
    if (abs(abs(across) - edge) < 0.09) c = vec3(0.88);
    if (abs(across) < 0.08 && fract(along) < 0.5) c = vec3(0.95, 0.82, 0.25);
    return c;
}
)";

constexpr std::string_view kGrass = R"(
vec3 surface_color(vec3 base, inout float shine) {
    vec2 p = v_surface * v_texture.zw + v_texture.xy * 4.0;
    return base * (0.8 + 0.22 * noise(p * 0.07) + 0.12 * noise(p * 1.7));
}
)";

constexpr std::string_view kGlass = R"(
vec3 surface_color(vec3 base, inout float shine) {
    shine = 0.6;
    return base;
}
)";

constexpr std::string_view kStripes = R"(
vec3 surface_color(vec3 base, inout float shine) {
    float w = v_detail > 0.0 ? v_detail : 0.25;
    return fract(v_local.x / (2.0 * w) + v_texture.x) < 0.5 ? vec3(0.95) : base;
}
)";

constexpr std::string_view kWindows = R"(
vec3 surface_color(vec3 base, inout float shine) {
    if (abs(v_local_normal.y) > 0.5) return base * 0.75;
    float storey = v_detail > 0.0 ? v_detail : 3.2;
    float h = abs(v_local_normal.x) > 0.5 ? v_local.z : v_local.x;
    float up = v_local.y + v_size.y * 0.5;
    vec2 cell = vec2(floor(h / 2.6), floor(up / storey));
    vec2 f = vec2(fract(h / 2.6), fract(up / storey));
    bool glass = cell.y < 1.0 ? (f.x > 0.08 && f.x < 0.92 && f.y > 0.12 && f.y < 0.82)
                              : (f.x > 0.2 && f.x < 0.8 && f.y > 0.3 && f.y < 0.8);
    if (!glass || up > v_size.y - 0.6) return base;
    shine = 0.5;
    float lit = hash(cell + floor(v_world.xz * 0.01) * 7.0);
    if (lit > 0.8) return vec3(0.95, 0.85, 0.55);
    return mix(vec3(0.16, 0.22, 0.3), vec3(0.45, 0.55, 0.65), lit * 0.5);
}
)";

constexpr std::string_view kPaving = R"(
vec3 surface_color(vec3 base, inout float shine) {
    float w = v_detail > 0.0 ? v_detail : 0.9;
    vec2 p = (abs(v_local_normal.y) > 0.5 ? v_surface : v_local.xy) / w;
    vec2 f = fract(p);
    if (f.x < 0.04 || f.y < 0.04) return base * 0.72;
    return base * (0.92 + 0.12 * hash(floor(p)));
}
)";

constexpr std::string_view kFoliage = R"(
vec3 surface_color(vec3 base, inout float shine) {
    vec3 p = v_local * 3.0;
    return base * (0.7 + 0.5 * noise(p.xy + p.z * 1.7));
}
)";

// In the order of engine::Surface.
constexpr std::array<std::string_view, kSurfaceCount> kPatterns{
    kPlain, kAsphalt, kGrass, kGlass, kStripes, kWindows, kPaving, kFoliage,
};

}  // namespace

std::string surface_pattern_source(int surface, bool detail) {
    const bool known = surface >= 0 && surface < kSurfaceCount;
    std::string source = detail ? "#define DETAIL 1\n" : "#define DETAIL 0\n";
    source += kHelpers;
    source += kPatterns[known ? static_cast<std::size_t>(surface) : 0];
    return source;
}

}  // namespace desktop
