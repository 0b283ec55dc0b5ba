#pragma once
// Small value types for positions and rotations. Rotations are unit quaternions;
// angles at the API surface are in degrees, as level data and designers use them.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3 scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float length() const { return std::sqrt(dot(*this)); }
    Vec3 normalized() const {
        const float l = length();
        return l > 0 ? *this / l : Vec3{};
    }
    friend bool operator==(const Vec3&, const Vec3&) = default;

    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

inline float distance(const Vec3& a, const Vec3& b) {
    return (a - b).length();
}

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static Quat identity() { return {}; }
    static Quat axis_angle(const Vec3& axis, float degrees);
    // Yaw about y, then pitch about x, then roll about z (degrees).
    static Quat euler(float pitch_x, float yaw_y, float roll_z);
    // Rotation that turns +z onto `forward` with +y kept as close to `up` as possible.
    static Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3::up());

    Quat operator*(const Quat& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    Vec3 rotate(const Vec3& v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = u.cross(v) * 2.0f;
        return v + t * w + u.cross(t);
    }
    Quat conjugate() const { return {w, -x, -y, -z}; }
    Quat normalized() const {
        const float l = std::sqrt(w * w + x * x + y * y + z * z);
        return l > 0 ? Quat{w / l, x / l, y / l, z / l} : Quat{};
    }
    // Heading about the world y axis in degrees, 0 facing +z, growing clockwise seen from above.
    float yaw_degrees() const;
    friend bool operator==(const Quat&, const Quat&) = default;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float deg_to_rad(float d) {
    return d * kPi / 180.0f;
}
constexpr float rad_to_deg(float r) {
    return r * 180.0f / kPi;
}

inline Quat Quat::axis_angle(const Vec3& axis, float degrees) {
    const Vec3 a = axis.normalized();
    const float h = deg_to_rad(degrees) * 0.5f;
    const float s = std::sin(h);
    return {std::cos(h), a.x * s, a.y * s, a.z * s};
}

inline Quat Quat::euler(float pitch_x, float yaw_y, float roll_z) {
    return axis_angle(Vec3::up(), yaw_y) * axis_angle(Vec3::right(), pitch_x) *
           axis_angle(Vec3::forward(), roll_z);
}

inline Quat Quat::look_rotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = forward.normalized();
    Vec3 r = up.cross(f).normalized();
    if (r.length() == 0) r = Vec3::right();
    const Vec3 u = f.cross(r);
    // Rotation matrix columns r, u, f -> quaternion.
    const float trace = r.x + u.y + f.z;
    Quat q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {0.25f * s, (u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {(u.z - f.y) / s, 0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(f.x - r.z) / s, (u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(r.y - u.x) / s, (f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s};
    }
    return q.normalized();
}

// Spherical interpolation from `a` (t = 0) to `b` (t = 1) along the shorter arc;
// t is clamped to 0..1.
inline Quat slerp(const Quat& a, const Quat& b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    float cosine = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    Quat to = b;
    if (cosine < 0) {  // q and -q are the same rotation: take the shorter way
        cosine = -cosine;
        to = {-b.w, -b.x, -b.y, -b.z};
    }
    float ka = 1 - t, kb = t;
    if (cosine < 0.9995f) {  // else nearly equal: a straight blend is exact enough
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        ka = std::sin((1 - t) * angle) / s;
        kb = std::sin(t * angle) / s;
    }
    return Quat{ka * a.w + kb * to.w, ka * a.x + kb * to.x, ka * a.y + kb * to.y,
                ka * a.z + kb * to.z}
        .normalized();
}

// Normalised linear interpolation along the shorter arc, t not clamped: cheaper
// than slerp and as good for the small steps of a camera or a key frame, where
// the angle between the two is small. q and -q are the same rotation, and the
// long way round would swing through a full turn.
inline Quat nlerp(const Quat& a, Quat b, float t) {
    if (a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z < 0) b = {-b.w, -b.x, -b.y, -b.z};
    return Quat{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                a.z + (b.z - a.z) * t}
        .normalized();
}

inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
}

inline float Quat::yaw_degrees() const {
    const Vec3 f = rotate(Vec3::forward());
    return rad_to_deg(std::atan2(f.x, f.z));
}

}  // namespace engine
