#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"

namespace engine {

namespace {
constexpr float kMinHalf = 0.001f;
Vec3 magnitude(const Vec3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

BoxCollider::BoxCollider(const BoxColliderDef& def)
    : Collider(def.is_trigger, def.friction, def.restitution, def.camera_only),
      size_(def.size),
      centre_(def.centre) {}

void BoxCollider::set_size(const Vec3& size) {
    size_ = size;
    geometry_changed();
}

void BoxCollider::set_centre(const Vec3& centre) {
    centre_ = centre;
    geometry_changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::make_shape(const Vec3& scale) const {
    Vec3 half = magnitude(size_.scaled(scale)) * 0.5f;
    half = {std::max(half.x, kMinHalf), std::max(half.y, kMinHalf), std::max(half.z, kMinHalf)};
    // Bullet keeps its collision margin inside these extents, so the box is exact;
    // a thin box gets a thinner margin, or its inner box would turn inside out.
    auto box = std::make_unique<btBoxShape>(bullet::to_bt(half));
    box->setMargin(std::min(box->getMargin(), 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

Vec3 BoxCollider::scaled_centre(const Vec3& scale) const {
    return centre_.scaled(scale);
}

}  // namespace engine
