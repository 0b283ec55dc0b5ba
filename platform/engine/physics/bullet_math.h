#pragma once
// Private to the physics and vehicle code: our value types to Bullet's and back.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math.h"

namespace engine::bullet {

inline btVector3 to_bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform to_bt(const Vec3& position, const Quat& rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}
inline Vec3 from_bt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat from_bt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine::bullet
