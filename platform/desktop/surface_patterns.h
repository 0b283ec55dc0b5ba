#pragma once
// The procedural surfaces' patterns (engine::Surface), as GLSL that the scene
// renderer puts into one program per surface: each defines
//     vec3 surface_color(vec3 base, inout float shine, inout float glow)
// from the part's colour, and may raise `shine` for a glint or `glow` for a lit
// window after dark. They read the scene fragment shader's inputs (v_local,
// v_surface, v_local_normal, v_normal, v_size, v_detail, v_texture, v_world) and
// its frame uniforms (u_camera, u_sun_color), and tile in metres of the part, so
// a road's markings look the same on any length of road and move with a
// scrolled texture offset.
//
// The program's SURFACE_DETAIL (the graphics quality's choice) picks the path:
// with it, grain, wear and the small features of each surface; without, the
// cheap path keeps only what tells the surfaces apart (a road's lines, a
// facade's windows, a field's rows), since software rendering pays for every
// instruction on every pixel.

#include <string>

#include "engine/render/shape.h"

namespace desktop {

// Programs a renderer holds: one per engine::Surface.
inline constexpr int kSurfaceCount = static_cast<int>(engine::Surface::Water) + 1;

// The GLSL of one surface's pattern; a surface outside 0..kSurfaceCount-1 is Plain.
std::string surface_pattern_source(int surface);

}  // namespace desktop
