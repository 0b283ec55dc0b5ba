#include "engine/transform.h"

#include <cmath>
#include <cstdint>

#include "engine/object.h"
#include "engine/std_compat.h"

namespace engine {

// The owner's parent is set before its transform is made.
Transform::Transform(Object& owner) : owner_(owner) {
    const Transform* p = parent();
    stale_ = p && p->stale_;
    if (p) p->children_stale_ = false;
}

const Transform* Transform::parent() const {
    const Object* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::refresh() const {
    // Ancestors of a stale transform that are stale form an unbroken chain up from it.
    for (const Transform* t = this; t && t->stale_; t = t->parent()) {
        ++t->version_;
        t->stale_ = false;
        if (const Transform* up = t->parent()) up->children_stale_ = false;
    }
}

void Transform::touch() {
    ++version_;
    if (static_watchers_) ++static_writes_;
    // Children move with their parent: their world pose changed too.
    mark_children_stale();
}

void Transform::mark_stale() {
    if (stale_) return;
    stale_ = true;
    if (static_watchers_) ++static_writes_;
    mark_children_stale();
}

void Transform::mark_children_stale() {
    // Children all stale already would each stop at once: a vehicle is written every
    // step and its parts are not read in between.
    if (children_stale_) return;
    for (const auto& child : owner_.children_) child->transform_.mark_stale();
    children_stale_ = true;
}

void Transform::set_local_position(const Vec3& p) {
    // A kept world pose keeps its rotation and scale through a move, as they do not
    // depend on the position; only the position is composed again, here, and the
    // pose stays kept. Nothing above was written since it was composed (this
    // transform would be stale), so the parent's kept pose is the one to compose
    // from. Traffic cars are moved every step and read by the physics push.
    const bool kept = !stale_ && world_version_ == version_;
    local_position_ = p;
    touch();
    if (kept) {
        const Transform* up = parent();
        world_.position = up ? composed_position(up->world_pose()) : local_position_;
        keep_world();
    }
}

void Transform::set_local_rotation(const Quat& r) {
    local_rotation_ = r.normalized();
    touch();
}

void Transform::set_local_scale(const Vec3& s) {
    local_scale_ = s;
    touch();
}

const Transform::WorldPose& Transform::compose_world_pose() const {
    if (const Transform* p = parent()) {
        const WorldPose& up = p->world_pose();
        world_.position = composed_position(up);
        world_.rotation = up.rotation * local_rotation_;
        world_.scale = up.scale.scaled(local_scale_);
    } else {
        world_.position = local_position_;
        world_.rotation = local_rotation_;
        world_.scale = local_scale_;
    }
    keep_world();
    return world_;
}

void Transform::keep_world() const {
    world_.identity = is_identity(world_);
    world_version_ = version_;
}

bool Transform::is_identity(const WorldPose& p) {
    const auto positive_zero = [](float f) { return std::bit_cast<std::uint32_t>(f) == 0; };
    return positive_zero(p.position.x) && positive_zero(p.position.y) &&
           positive_zero(p.position.z) && p.rotation.w == 1 && positive_zero(p.rotation.x) &&
           positive_zero(p.rotation.y) && positive_zero(p.rotation.z) && p.scale == Vec3::one();
}

bool Transform::passes_identity_unchanged(const Vec3& v) {
    // Normal numbers only: neither zero nor infinite (nor NaN, nor subnormal,
    // which would pass unchanged too but are not worth a test of their own).
    return std::isnormal(v.x) && std::isnormal(v.y) && std::isnormal(v.z);
}

Vec3 Transform::composed_position(const WorldPose& up) const {
    if (up.identity && passes_identity_unchanged(local_position_)) return local_position_;
    return up.position + up.rotation.rotate(local_position_.scaled(up.scale));
}

Vec3 Transform::transform_point(const Vec3& local) const {
    const WorldPose& w = world_pose();
    return w.position + w.rotation.rotate(local.scaled(w.scale));
}

Vec3 Transform::local_position_for(const Vec3& world) const {
    const Transform* p = parent();
    if (!p) return world;
    const WorldPose& up = p->world_pose();
    if (up.identity && passes_identity_unchanged(world)) return world;
    const Vec3& s = up.scale;
    const Vec3 rel = up.rotation.conjugate().rotate(world - up.position);
    return {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

Quat Transform::local_rotation_for(const Quat& world) const {
    const Transform* p = parent();
    return p ? p->world_pose().rotation.conjugate() * world : world;
}

void Transform::set_position(const Vec3& world) {
    set_local_position(local_position_for(world));
}

void Transform::set_rotation(const Quat& world) {
    set_local_rotation(local_rotation_for(world));
}

void Transform::set_pose(const Vec3& world_position, const Quat& world_rotation) {
    // The parent's pose does not depend on ours, so both are worked out from it first.
    local_position_ = local_position_for(world_position);
    local_rotation_ = local_rotation_for(world_rotation).normalized();
    touch();
}

void Transform::set_pose_from(const Transform& other) {
    set_position(other.position());
    set_rotation(other.rotation());
}

}  // namespace engine
