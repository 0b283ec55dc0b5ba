/*
 * Puts together the GLSL text that colours one kind of surface. Each pattern defines the same
 * function, surface_color(), which takes the part's base colour, returns the colour at the pixel
 * and may set shine and glow. The text is a fragment, not a whole shader: the v_ inputs, the u_
 * uniforms and the SURFACE_DETAIL switch must be declared ahead of it. GLSL needs a function
 * declared before its use, so the shared helpers come first, then the facade code where it is
 * wanted, and the pattern last.
 */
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

// How much of a fine pattern still shows at this distance: bricks, grain and
// blades fade to their average before they would shimmer (there are no mipmaps).
constexpr std::string_view kNear = R"(
float near_fade(float metres) {
    return clamp(1.0 - length(u_camera.xyz - v_world) / metres, 0.0, 1.0);
}
)";

// Leaves shine and glow alone. They are inout, so the values the caller put in come back out and
// must be set before the call. This is also the pattern used for a surface number out of range.
constexpr std::string_view kPlain = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) { return base; }
)";

// The lines are paint: a little brighter than white paper would be, worn where
// wheels run; the wear, patches and grain are the detail.
constexpr std::string_view kAsphalt = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    if (v_local_normal.y < 0.5) return base * 0.8;
    float half_width = v_detail > 0.0 ? v_detail : v_size.x * 0.5;
    float across = v_surface.x;
    float along = v_surface.y / 8.0 * v_texture.w + v_texture.y;
    vec2 p = vec2(across, v_surface.y * v_texture.w + v_texture.y * 8.0);
    vec3 c = base;
    float paint = 0.0;
#if SURFACE_DETAIL
    c *= 0.92 + 0.14 * noise(p * 3.0);
    float fine = near_fade(45.0);
    c *= 1.0 + fine * (0.16 * hash(floor(p * 22.0)) - 0.08);
    // Patches where a lane was dug up and filled again: darker oblongs with
    // straight edges, one lane wide at most.
    vec2 cell = floor(vec2(across / max(half_width, 0.5), p.y / 9.0));
    vec2 in_cell = fract(vec2(across / max(half_width, 0.5), p.y / 9.0));
    float repair = hash(cell + 13.0);
    if (repair > 0.86 && abs(in_cell.x - 0.5) < 0.32 && abs(in_cell.y - 0.5) < 0.25)
        c *= 0.82;
    // Polished wheel tracks in each lane and a darker oil line between them.
    float lane = abs(abs(across) - half_width * 0.5);
    float track = abs(lane - 0.9);
    c *= 1.0 + 0.1 * smoothstep(0.45, 0.0, track) - 0.08 * smoothstep(0.5, 0.0, lane);
#endif
    float edge = max(half_width - 0.45, 0.0);
    paint = 1.0 - smoothstep(0.07, 0.1, abs(abs(across) - edge));
    vec3 colour = vec3(0.88);
    if (abs(across) < 0.1 && fract(along) < 0.5) {
        paint = 1.0 - smoothstep(0.06, 0.09, abs(across));
        colour = vec3(0.95, 0.8, 0.22);
    }
#if SURFACE_DETAIL
    paint *= 0.7 + 0.3 * noise(p * vec2(9.0, 1.5));
#endif
    return mix(c, colour, paint);
}
)";

// Meadow, verges and hills: mottled, with dry patches, and on a hill darker
// toward its foot and earthy where it is steep.
constexpr std::string_view kGrass = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    vec2 p = v_surface * v_texture.zw + v_texture.xy * 4.0;
#if SURFACE_DETAIL
    vec3 c = base * (0.8 + 0.22 * noise(p * 0.07) + 0.12 * noise(p * 1.7));
#else
    // One coarse mottle, so the ground still shows the bus moving over it.
    vec3 c = base * (0.85 + 0.25 * noise(p * 0.07));
#endif
    float slope = 1.0 - clamp(v_local_normal.y, 0.0, 1.0);
    float height = clamp(v_local.y / max(v_size.y, 0.001) + 0.5, 0.0, 1.0);
    c *= mix(1.0, 0.82 + 0.3 * height, slope);
#if SURFACE_DETAIL
    float dry = smoothstep(0.62, 0.85, noise(p * 0.025 + 7.0));
    c = mix(c, vec3(0.56, 0.52, 0.27) * (0.8 + 0.2 * noise(p * 0.4)), dry * 0.55);
    c = mix(c, vec3(0.42, 0.36, 0.26), smoothstep(0.45, 0.75, slope) * noise(p * 0.2) * 0.6);
    float fine = near_fade(30.0);
    c *= 1.0 + fine * (0.18 * hash(floor(p * 14.0)) - 0.09);
#endif
    return c;
}
)";

// Writes shine outright instead of adding to it, so the caller's value is lost; glow passes
// through. The 0.6 lies between the 0.5 of facade windows and the 0.7 of water.
constexpr std::string_view kGlass = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    shine = 0.6;
    return base;
}
)";

// Bands of width w alternate along local x, near-white first, so one period is 2w. With the
// default 0.25 and no offset, x = 0.1 gives 0.2 and is white, while x = 0.3 gives 0.6 and keeps
// the base colour. fract() stays in 0..1 below zero too, so the bands go on evenly through the
// part's centre: x = -0.1 gives 0.8, base. The texture offset counts in periods, and 0.5 swaps the
// two colours. A detail of zero falls back to the default, which also avoids dividing by zero.
constexpr std::string_view kStripes = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    float w = v_detail > 0.0 ? v_detail : 0.25;
    return fract(v_local.x / (2.0 * w) + v_texture.x) < 0.5 ? vec3(0.95) : base;
}
)";

// A facade in bays 2.6 m wide and a storey high: windows in white frames with
// sills above, and at street level a door every fourth bay and, on a town block
// of three storeys or more, shop fronts between (riser, glass, name board).
constexpr std::string_view kFacade = R"(
vec3 window_glass(float seed, inout float shine, inout float glow) {
    shine = 0.5;
    // More rooms are lit as the day goes, and shine on their own once it has.
    if (seed > 0.8 - 0.25 * u_sun_color.w) {
        glow = u_sun_color.w;
        return seed > 0.9 ? vec3(0.95, 0.85, 0.55) : vec3(0.9, 0.68, 0.4);
    }
    return mix(vec3(0.16, 0.22, 0.3), vec3(0.45, 0.55, 0.65), seed * 0.5);
}

const vec3 kFrame = vec3(0.9, 0.89, 0.84);

vec3 street_level(vec3 wall, vec2 m, float storey, float bay, float seed, inout float shine,
                  inout float glow) {
    if (mod(bay, 4.0) == 1.0) {
        float x = abs(m.x - 1.3);
        if (x > 0.62 || m.y > 2.42) return wall;
        if (x > 0.52 || m.y > 2.32) return kFrame;
        vec3 door = mix(vec3(0.4, 0.13, 0.1), vec3(0.1, 0.24, 0.36), hash(vec2(bay, 5.0)));
        if (m.y > 1.75 && x < 0.42) return window_glass(seed, shine, glow);
#if SURFACE_DETAIL
        if (x < 0.4 && (abs(m.y - 0.55) < 0.35 || abs(m.y - 1.35) < 0.3) && x > 0.06) return door * 0.8;
#endif
        return door;
    }
    bool shops = v_size.y > 2.9 * storey && seed > 0.25;
    if (!shops) {
        vec2 d = abs(m - vec2(1.3, 1.45)) - vec2(0.6, 0.65);
        float outside = max(d.x, d.y);
        if (outside > 0.07) return wall;
        if (outside > 0.0) return kFrame;
        return window_glass(seed, shine, glow);
    }
    if (m.x < 0.12 || m.x > 2.48) return wall;
    if (m.y < 0.45) return wall * 0.55;
    if (m.y < 2.55) {
        if (abs(m.x - 1.3) < 0.04 || m.y < 0.52) return vec3(0.2, 0.2, 0.22);
        vec3 g = window_glass(seed, shine, glow);
        return m.y < 1.4 ? mix(g, vec3(0.8, 0.7, 0.5), 0.35) : g;
    }
    if (m.y < 3.0) {
        vec3 board = vec3(hash(vec2(bay, 1.0)), hash(vec2(bay, 2.0)), hash(vec2(bay, 3.0)));
        return mix(vec3(0.15, 0.2, 0.35), board, 0.6);
    }
    return wall;
}

vec3 facade(vec3 wall, vec3 base, inout float shine, inout float glow) {
    if (abs(v_local_normal.y) > 0.5) return base * 0.75;
    float storey = v_detail > 0.0 ? v_detail : 3.2;
    float h = abs(v_local_normal.x) > 0.5 ? v_local.z : v_local.x;
    float up = v_local.y + v_size.y * 0.5;
    if (up > v_size.y - 0.6) return wall * 0.92;
    vec2 cell = vec2(floor(h / 2.6), floor(up / storey));
    vec2 m = vec2(fract(h / 2.6) * 2.6, fract(up / storey) * storey);
    float seed = hash(cell + floor(v_world.xz * 0.01) * 7.0);
    if (cell.y < 1.0) return street_level(wall, m, storey, cell.x, seed, shine, glow);
    vec2 d = abs(m - vec2(1.3, storey * 0.55)) - vec2(0.72, storey * 0.26);
    float outside = max(d.x, d.y);
    if (outside > 0.08) {
#if SURFACE_DETAIL
        float sill = storey * 0.29 - 0.08;
        if (abs(m.x - 1.3) < 0.86 && m.y < sill && m.y > sill - 0.1) return kFrame * 0.95;
#endif
        return wall;
    }
    if (outside > 0.0) return kFrame;
#if SURFACE_DETAIL
    if (abs(m.x - 1.3) < 0.035 || abs(m.y - storey * 0.68) < 0.035) return kFrame;
#endif
    return window_glass(seed, shine, glow);
}
)";

// Plaster, stained toward the ground and streaked below the sills.
constexpr std::string_view kWindows = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    vec3 wall = base;
#if SURFACE_DETAIL
    float h = abs(v_local_normal.x) > 0.5 ? v_local.z : v_local.x;
    float up = v_local.y + v_size.y * 0.5;
    wall *= 0.95 + 0.08 * noise(vec2(h, up) * 0.9) - 0.06 * noise(vec2(h * 2.5, up * 0.25));
    if (up < 0.45) wall *= 0.72;
#endif
    return facade(wall, base, shine, glow);
}
)";

// Stretcher bond: courses 75 mm with the joints of each course half a brick on.
constexpr std::string_view kBrick = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    vec3 wall = base;
#if SURFACE_DETAIL
    float h = abs(v_local_normal.x) > 0.5 ? v_local.z : v_local.x;
    float up = v_local.y + v_size.y * 0.5;
    float course = floor(up / 0.075);
    float along = h / 0.225 + 0.5 * mod(course, 2.0);
    vec2 f = vec2(fract(along), fract(up / 0.075));
    float fine = near_fade(35.0);
    float tone = 0.86 + 0.24 * hash(vec2(floor(along), course));
    bool mortar = f.x < 0.045 || f.y < 0.13;
    vec3 brick = base * tone;
    vec3 joint = vec3(0.68, 0.66, 0.62);
    vec3 near_wall = mortar ? joint : brick;
    wall = mix(mix(base, joint, 0.18), near_wall, fine);
    if (up < 0.45) wall *= 0.8;
#endif
    return facade(wall, base, shine, glow);
}
)";

// Square slabs of side w on top, where floor(p) names the slab and fract(p) is the place within
// it. With w = 0.9, a point 1.81 along gives 2.01: slab 2, and 0.01 is under 0.04, so it is joint.
// On a side face either x or z is constant, so x + z runs along the kerb for both directions.
// Since the hash depends only on the slab's number, a slab keeps one tone throughout. With detail
// on, joints lose contrast with distance but keep 60 percent of it, so the grid stays visible
// after the grain has faded.
constexpr std::string_view kPaving = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    float w = v_detail > 0.0 ? v_detail : 0.9;
    bool top = abs(v_local_normal.y) > 0.5;
    // Kerb stones on the sides: long blocks, whichever way the kerb runs.
    vec2 p = top ? v_surface / w : vec2(v_local.x + v_local.z, v_local.y) / vec2(1.0, 0.5);
    vec2 f = fract(p);
    float slab = hash(floor(p));
    float joint = top ? 0.04 : 0.02;
#if SURFACE_DETAIL
    float fine = near_fade(25.0);
    vec3 c = base * (0.9 + 0.14 * slab) * (1.0 + fine * (0.1 * hash(floor(v_surface * 30.0)) - 0.05));
    if (slab > 0.93) c *= 0.82;
    if (!top) c = mix(c, vec3(0.78, 0.77, 0.74) * (0.92 + 0.1 * slab), 0.7);
    if (f.x < joint || f.y < joint) return mix(c, base * 0.62, 0.6 + 0.4 * fine);
    return c;
#else
    if (f.x < joint || f.y < joint) return base * 0.72;
    return base * (0.92 + 0.12 * slab);
#endif
}
)";

// Leaves in clumps, darker inside and under the crown.
constexpr std::string_view kFoliage = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    vec3 c = base;
#if SURFACE_DETAIL
    vec3 p = v_local * 3.0;
    c *= 0.7 + 0.5 * noise(p.xy + p.z * 1.7);
    float height = clamp(v_local.y / max(v_size.y, 0.001) + 0.5, 0.0, 1.0);
    c *= 0.78 + 0.34 * height;
    float leaf = hash(floor(v_local.xy * 9.0 + v_local.z * 5.3));
    c *= 1.0 + near_fade(40.0) * (0.3 * leaf - 0.15);
    c = mix(c, c * vec3(1.15, 1.1, 0.7), 0.35 * noise(p.zx * 0.5 + 4.0));
#endif
    return c;
}
)";

// Tiles on a pitched face, in courses down the slope (local x), each tile
// shaded toward the lower edge it overlaps; a flat top is gravel.
constexpr std::string_view kRoof = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    if (abs(v_local_normal.y) < 0.5) return base * 0.7;
    bool flat_top = v_normal.y > 0.97;
#if SURFACE_DETAIL
    float fine = near_fade(40.0);
    if (flat_top) return base * (1.0 + fine * (0.2 * hash(floor(v_surface * 18.0)) - 0.1));
    float course = floor(v_local.x / 0.32);
    float fz = fract(v_local.x / 0.32);
    float along = v_local.z / 0.3 + 0.5 * mod(course, 2.0);
    float tile = hash(vec2(floor(along), course));
    vec3 c = base * (0.82 + 0.2 * tile) * (0.8 + 0.25 * fz);
    if (fract(along) < 0.05) c *= 0.75;
    return mix(base * 0.92, c, fine);
#else
    if (flat_top) return base;
    return base * (0.88 + 0.16 * step(0.5, fract(v_local.x / 0.64)));
#endif
}
)";

// Rows of the crop in the part's colour over bare soil, `detail` apart across x;
// the rows fade to their mix far off, where they would only flicker.
constexpr std::string_view kField = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    if (abs(v_local_normal.y) < 0.5) return vec3(0.33, 0.25, 0.17);
    float spacing = v_detail > 0.0 ? v_detail : 0.8;
    vec2 p = v_surface;
    float across = p.x / spacing;
    float row = abs(fract(across) - 0.5) * 2.0;
    float cover = 1.0 - smoothstep(0.3, 0.8, row);
    vec3 soil = vec3(0.36, 0.27, 0.18) * (0.85 + 0.2 * noise(p * 0.6));
    vec3 crop = base * (0.85 + 0.25 * noise(p * 0.04 + 3.0));
#if SURFACE_DETAIL
    cover *= 0.75 + 0.35 * noise(vec2(floor(across) * 3.1, p.y * 2.2));
    // Tramlines where the tractor runs, every twelve rows.
    if (mod(floor(across), 12.0) == 5.0) cover *= 0.25;
#endif
    float far = clamp(length(u_camera.xyz - v_world) / (120.0 * spacing), 0.0, 1.0);
    cover = mix(cover, 0.6, far);
    return mix(soil, crop, cover);
}
)";

// Ripples that catch the sky.
constexpr std::string_view kWater = R"(
vec3 surface_color(vec3 base, inout float shine, inout float glow) {
    shine = 0.7;
#if SURFACE_DETAIL
    vec2 p = v_surface + v_texture.xy;
    return base * (0.85 + 0.25 * noise(p * vec2(0.6, 2.0)) + 0.1 * noise(p * 5.0));
#else
    return base;
#endif
}
)";

// In the order of engine::Surface.
constexpr std::array<std::string_view, kSurfaceCount> kPatterns{
    kPlain,  kAsphalt, kGrass, kGlass, kStripes, kWindows,
    kPaving, kFoliage, kBrick, kRoof,  kField,   kWater,
};

// Names the patterns whose surface_color() ends in a call to facade(). The two must agree: a
// pattern that calls it but is not listed here would not compile, as kFacade would be left out of
// its source. Listing one that does not call it only adds unused text.
bool is_facade(int surface) {
    return surface == static_cast<int>(engine::Surface::Windows) ||
           surface == static_cast<int>(engine::Surface::Brick);
}

}  // namespace

// The result depends on the surface number alone. Quality is not decided here: both branches of
// each SURFACE_DETAIL test stay in the text, and the shader's preprocessor picks one from the
// value defined ahead of it.
std::string surface_pattern_source(int surface) {
    // Guards the array index below as well as the facade test: -1 or kSurfaceCount itself gives
    // the plain pattern instead of a read outside kPatterns.
    const bool known = surface >= 0 && surface < kSurfaceCount;
    // hash() gives a repeatable value in 0..1 for a point, and noise() blends the hashes at the
    // four corners of a unit cell. The f * f * (3 - 2f) curve is flat at both ends, so
    // neighbouring cells meet without a crease. The factor on p therefore sets the grain: noise(p
    // * 0.07) varies over about 14 units, noise(p * 3.0) over a third of one.
    std::string source(kHelpers);
    // near_fade() falls in a straight line from 1 at the eye to 0 at the given distance:
    // near_fade(45.0) at 9 m is 0.8. Grain terms such as 0.16 * hash - 0.08 are centred on zero,
    // so fading them out leaves the average brightness unchanged. Brick fades to a mix with 18
    // percent joint colour, close to the share of the wall that mortar covers, so the wall does
    // not change tone on the way.
    source += kNear;
    // facade() finds the bay and storey from floor() and the place within them from fract(). With
    // 3.2 m storeys, h = 4.0 and up = 5.0 give cell (1, 1) and m = (1.4, 1.8), which is inside the
    // window and clear of its bars, so it is glass. Shops need a height over 2.9 storeys, so 9.6 m
    // qualifies against 9.28. The seed mixes in the 100 m world square, so equal cells in
    // different squares can differ. Roughly a fifth of panes are lit when u_sun_color.w is 0, and
    // nearly half at 1.
    if (known && is_facade(surface)) source += kFacade;
    // The number indexes the table directly, so a new surface must take the same place in the enum
    // and in kPatterns. In kAsphalt a 7 m wide part without a detail value has half_width 3.5 and
    // edge lines centred 3.05 from the middle. The centre dashes repeat every 8 m at a texture
    // scale of 1, half paint and half gap. The texture offset counts in those periods, which is
    // why p adds it times 8: wear and grain then scroll together with the dashes.
    source += kPatterns[known ? static_cast<std::size_t>(surface) : 0];
    return source;
}

}  // namespace desktop
