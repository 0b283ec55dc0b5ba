/*
 * Keeps one rigid body's settings and velocities, and hands them to Bullet while the body is in a
 * PhysicsWorld. A null world_ means it is out: velocities then live in this object's own fields,
 * otherwise they are read from and written to the Bullet body. Changes of mass, gravity,
 * kinematic, freeze or sleep settings are stored first, then passed on through refresh_body_mode.
 * Kinematic moves write only the Transform, and version numbers mark which writes count as motion
 * rather than teleport.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include "engine/object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/transform.h"

namespace engine {

using bullet::from_bt;
using bullet::to_bt;

RigidBody::RigidBody(const RigidBodyDef& def)
    : mass_(def.mass > 0 ? def.mass : 1.0f),
      drag_(def.drag),
      angular_drag_(def.angular_drag),
      kinematic_(def.kinematic),
      use_gravity_(def.use_gravity),
      freeze_{def.freeze_rotation_x, def.freeze_rotation_y, def.freeze_rotation_z},
      can_sleep_(def.can_sleep),
      velocity_(def.velocity) {}

// PhysicsWorld holds raw pointers to its bodies, so one destroyed while still joined must leave
// first.
RigidBody::~RigidBody() {
    if (world_) world_->remove_body(*this);
}

void RigidBody::on_enable() {
    // Throws std::logic_error if the World already has another physics system.
    physics_world(world()).add_body(*this);
}

void RigidBody::on_disable() {
    if (world_) world_->remove_body(*this);
}

void RigidBody::set_mass(float mass) {
    // Written as !(mass > 0) so that NaN is refused too. A refused value keeps the old mass,
    // whereas the constructor falls back to 1.
    if (!(mass > 0) || mass == mass_) return;
    mass_ = mass;
    if (world_) world_->refresh_body_mode(*this);
}

// Needs no refresh, since PhysicsWorld applies drag itself in each step's push.
void RigidBody::set_drag(float drag) {
    drag_ = drag;
}
void RigidBody::set_angular_drag(float drag) {
    angular_drag_ = drag;
}

void RigidBody::set_kinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (kinematic) {
        velocity_ = {};
        angular_velocity_ = {};
    }
    if (world_) world_->refresh_body_mode(*this);
}

void RigidBody::set_use_gravity(bool use_gravity) {
    if (use_gravity_ == use_gravity) return;
    use_gravity_ = use_gravity;
    if (world_) world_->refresh_body_mode(*this);
}

void RigidBody::set_freeze_rotation(bool x, bool y, bool z) {
    freeze_[0] = x;
    freeze_[1] = y;
    freeze_[2] = z;
    if (world_) world_->refresh_body_mode(*this);
}

void RigidBody::set_can_sleep(bool can_sleep) {
    if (can_sleep_ == can_sleep) return;
    can_sleep_ = can_sleep;
    if (world_) world_->refresh_body_mode(*this);
}

Vec3 RigidBody::velocity() const {
    return world_ ? from_bt(body_->getLinearVelocity()) : velocity_;
}

void RigidBody::set_velocity(const Vec3& velocity) {
    // Ignored even outside a world, so switch kinematic off before giving a velocity.
    if (kinematic_) return;
    if (!world_) {
        velocity_ = velocity;
        return;
    }
    body_->setLinearVelocity(to_bt(velocity));
    // Setting a velocity does not wake a sleeping Bullet body; without this it would stay put.
    body_->activate(true);
}

Vec3 RigidBody::angular_velocity() const {
    return world_ ? from_bt(body_->getAngularVelocity()) : angular_velocity_;
}

void RigidBody::set_angular_velocity(const Vec3& velocity) {
    if (kinematic_) return;
    if (!world_) {
        angular_velocity_ = velocity;
        return;
    }
    body_->setAngularVelocity(to_bt(velocity));
    body_->activate(true);
}

Vec3 RigidBody::point_velocity(const Vec3& world_point) const {
    // Angular velocity (0, 2, 0) at offset (3, 0, 0) adds (0, 0, -6) to the linear velocity.
    if (!world_) return velocity_ + angular_velocity_.cross(world_point - transform().position());
    return from_bt(
        body_->getVelocityInLocalPoint(to_bt(world_point) - body_->getCenterOfMassPosition()));
}

void RigidBody::add_force(const Vec3& force, ForceMode mode) {
    // Forces are dropped here, not saved for when the body joins.
    if (!world_ || kinematic_) return;
    btRigidBody& b = *body_;
    b.activate(true);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(to_bt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass again: 4 kg at acceleration 3 needs force 12.
            b.applyCentralForce(to_bt(force * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(to_bt(force));
            break;
        case ForceMode::VelocityChange:
            // Bullet's setter does not apply the linear factor, so locked axes are masked here.
            b.setLinearVelocity(b.getLinearVelocity() + to_bt(force) * b.getLinearFactor());
            break;
    }
}

void RigidBody::add_torque(const Vec3& torque, ForceMode mode) {
    if (!world_ || kinematic_) return;
    btRigidBody& b = *body_;
    b.activate(true);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(to_bt(torque));
            break;
        case ForceMode::Acceleration: {
            // The torque that gives this angular acceleration to this body's inertia.
            const btMatrix3x3& inv = b.getInvInertiaTensorWorld();
            // Inverting the inverse tensor gives the inertia: 0.5 becomes 2, so acceleration 3
            // needs torque 6. A singular tensor has no inverse, and no torque is added.
            if (inv.determinant() != 0) b.applyTorque(inv.inverse() * to_bt(torque));
            break;
        }
        case ForceMode::Impulse:
            b.applyTorqueImpulse(to_bt(torque));
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + to_bt(torque) * b.getAngularFactor());
            break;
    }
}

// A move counts as motion only if nothing else wrote the Transform since the
// last step: a teleport earlier in the frame stays a teleport.
bool RigidBody::unmoved_since_step() const {
    // Accepting moved_version_ lets move_position and move_rotation follow each other as one
    // motion. A foreign write between them yields a version matching neither.
    const std::uint64_t v = object().transform().version();
    return v == synced_version_ || v == moved_version_;
}

void RigidBody::move_position(const Vec3& position) {
    // Must be tested before the write below, which changes the version.
    const bool motion = kinematic_ && unmoved_since_step();
    Transform& t = object().transform();
    t.set_position(position);
    if (motion) moved_version_ = t.version();
}

void RigidBody::move_rotation(const Quat& rotation) {
    const bool motion = kinematic_ && unmoved_since_step();
    Transform& t = object().transform();
    t.set_rotation(rotation);
    if (motion) moved_version_ = t.version();
}

void RigidBody::move_pose(const Vec3& position, const Quat& rotation) {
    const bool motion = kinematic_ && unmoved_since_step();
    Transform& t = object().transform();
    t.set_pose(position, rotation);
    if (motion) moved_version_ = t.version();
}

bool RigidBody::is_sleeping() const {
    // A body merely waiting to be deactivated still counts as awake.
    return world_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wake_up() {
    if (world_) body_->activate(true);
}

}  // namespace engine
