#pragma once
// Matrices for OpenGL: column-major 4x4 (m[column * 4 + row]), as glUniformMatrix4fv
// takes them without transposing.
//
// The engine's frame is x right, y up, +z forward (a left-handed frame); OpenGL's
// view space looks down -z. view_matrix() holds the one reflection between them,
// so meshes keep a single winding rule (see mesh_data.h) and the renderer sets
// its front-face rule once.

#include <array>
#include <optional>

#include "engine/math.h"

namespace desktop {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Mat3 {
    std::array<float, 9> m{};  // column-major
};

struct Mat4 {
    std::array<float, 16> m{};  // column-major

    static Mat4 identity();
    static Mat4 translation(const engine::Vec3& t);
    static Mat4 scale(const engine::Vec3& s);
    static Mat4 rotation(const engine::Quat& q);
    // Translation * rotation * scale: how an object's pose places its mesh.
    static Mat4 trs(const engine::Vec3& t, const engine::Quat& r, const engine::Vec3& s);

    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(const Vec4& v) const;
    engine::Vec3 transform_point(const engine::Vec3& p) const;
};

// The inverse transpose of the upper 3x3: carries normals through a non-uniform
// scale. A singular matrix (a zero scale) gives the identity rather than NaNs.
Mat3 normal_matrix(const Mat4& model);

// OpenGL clip space: depth -1 at `near_clip`, +1 at `far_clip`.
Mat4 perspective(float fov_y_degrees, float aspect, float near_clip, float far_clip);

// World to OpenGL view space for a camera at `eye` turned by `rotation` (looking
// along its +z, as engine cameras do).
Mat4 view_matrix(const engine::Vec3& eye, const engine::Quat& rotation);

// Window pixels (top left origin, y down) of a world point; empty behind the camera.
std::optional<engine::Vec2> project_to_window(const Mat4& view_projection, const engine::Vec3& p,
                                              engine::Vec2 window_size);

}  // namespace desktop
