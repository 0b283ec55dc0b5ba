/*
 * Builds the matrices that place meshes, carry their normals and map world points to the window.
 * Pose, view and projection matrices are made separately and joined by the product operator, the
 * rightmost factor acting on a vector first. Elements are reached through at(row, column), so the
 * column-major storage shows up only where the 3x3 normal matrix is filled directly. Nothing is
 * shared between calls.
 */
#include "desktop/gl_math.h"

#include <cmath>

namespace desktop {

Mat4 Mat4::identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
    return r;
}

Mat4 Mat4::translation(const engine::Vec3& t) {
    Mat4 r = identity();
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scale(const engine::Vec3& s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    r.at(3, 3) = 1;
    return r;
}

Mat4 Mat4::rotation(const engine::Quat& q_in) {
    // The formula below gives a pure rotation only for a unit quaternion; any other length would
    // add scale or shear.
    const engine::Quat q = q_in.normalized();
    const float w = q.w, x = q.x, y = q.y, z = q.z;
    Mat4 r = identity();
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - w * z);
    r.at(0, 2) = 2 * (x * z + w * y);
    r.at(1, 0) = 2 * (x * y + w * z);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - w * x);
    r.at(2, 0) = 2 * (x * z - w * y);
    r.at(2, 1) = 2 * (y * z + w * x);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Mat4 Mat4::trs(const engine::Vec3& t, const engine::Quat& r, const engine::Vec3& s) {
    Mat4 m = rotation(r);
    // Scaling the columns equals multiplying by a scale matrix on the right, so the mesh is scaled
    // in its own axes before it is turned.
    for (int row = 0; row < 3; ++row) {
        m.at(row, 0) *= s.x;
        m.at(row, 1) *= s.y;
        m.at(row, 2) *= s.z;
    }
    m.at(0, 3) = t.x;
    m.at(1, 3) = t.y;
    m.at(2, 3) = t.z;
    return m;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    }
    return r;
}

Vec4 Mat4::operator*(const Vec4& v) const {
    const auto row = [&](int i) {
        return at(i, 0) * v.x + at(i, 1) * v.y + at(i, 2) * v.z + at(i, 3) * v.w;
    };
    return {row(0), row(1), row(2), row(3)};
}

engine::Vec3 Mat4::transform_point(const engine::Vec3& p) const {
    const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

Mat3 normal_matrix(const Mat4& model) {
    const auto a = [&](int r, int c) { return model.at(r, c); };
    // First-row cofactors, signs folded in; they give the determinant here and are used again in
    // the matrix below.
    const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    Mat3 n;
    if (std::fabs(det) < 1e-12f) {
        n.m = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        return n;
    }
    const float inv = 1.0f / det;
    // The inverse transpose is the cofactor matrix over the determinant.
    const float cof[3][3] = {
        {c00, c01, c02},
        {a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
         a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)},
        {a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
         a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)},
    };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            n.m[static_cast<std::size_t>(c) * 3 + static_cast<std::size_t>(r)] = cof[r][c] * inv;
    }
    return n;
}

Mat4 perspective(float fov_y_degrees, float aspect, float near_clip, float far_clip) {
    const float f = 1.0f / std::tan(engine::deg_to_rad(fov_y_degrees) * 0.5f);
    Mat4 r;
    // An aspect of zero or less counts as 1, which avoids dividing by zero.
    r.at(0, 0) = f / (aspect > 0 ? aspect : 1.0f);
    r.at(1, 1) = f;
    // With near 1 and far 3 these two entries are -2 and -3: view z -1 gives clip z -1 over w 1,
    // depth -1, and view z -3 gives 3 over 3, depth +1.
    r.at(2, 2) = (far_clip + near_clip) / (near_clip - far_clip);
    r.at(2, 3) = 2 * far_clip * near_clip / (near_clip - far_clip);
    r.at(3, 2) = -1;
    return r;
}

Mat4 view_matrix(const engine::Vec3& eye, const engine::Quat& rotation) {
    // The conjugate undoes a unit rotation. The product moves the eye to the origin, undoes its
    // turn, then flips z.
    const Mat4 inverse_rotation = Mat4::rotation(rotation.conjugate());
    return Mat4::scale({1, 1, -1}) * inverse_rotation * Mat4::translation(-eye);
}

std::optional<engine::Vec2> project_to_window(const Mat4& view_projection, const engine::Vec3& p,
                                              engine::Vec2 window_size) {
    const Vec4 clip = view_projection * Vec4{p.x, p.y, p.z, 1};
    // For a perspective projection w is the distance in front of the camera, so this refuses
    // points behind it and a division by nearly zero.
    if (clip.w <= 1e-6f) return std::nullopt;
    const float nx = clip.x / clip.w;
    const float ny = clip.y / clip.w;
    // The y term is flipped because window y grows downwards: in an 800x600 window nx 0, ny 1
    // lands at (400, 0), the middle of the top edge.
    return engine::Vec2{(nx * 0.5f + 0.5f) * window_size.x, (0.5f - ny * 0.5f) * window_size.y};
}

}  // namespace desktop
