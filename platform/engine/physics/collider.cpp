/*
 * Stores a collider's settings and passes changes on to the PhysicsWorld it joined in on_enable;
 * outside a world, setters only store the value for the next join.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

Collider::Collider(bool trigger, float friction, float restitution, bool camera_only)
    : trigger_(trigger),
      camera_only_(camera_only),
      friction_(friction),
      restitution_(restitution) {}

Collider::~Collider() {
    // Null once on_disable has run; otherwise the collider leaves here without sending trigger
    // exits.
    if (world_) world_->forget_collider(*this);
}

void Collider::on_enable() {
    physics_world(world()).add_collider(*this);
}

void Collider::on_disable() {
    // enabled() is still true when the object is leaving; false when the collider
    // alone was switched off.
    if (world_) world_->remove_collider(*this, /*notify_own_side=*/!enabled());
}

void Collider::set_trigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    // A body's solid is part of its shape, a trigger has its own object: switching means
    // re-homing.
    if (world_) world_->refresh_collider(*this);
}

void Collider::set_friction(float friction) {
    friction_ = friction;
    if (object_) object_->setFriction(friction);
    // Sets the whole body's friction, until rebuild_body_shape next takes the first solid's.
    if (body_ && !object_ && body_->bullet_body()) body_->bullet_body()->setFriction(friction);
}

void Collider::set_restitution(float restitution) {
    restitution_ = restitution;
    if (object_) object_->setRestitution(restitution);
    if (body_ && !object_ && body_->bullet_body())
        body_->bullet_body()->setRestitution(restitution);
}

void Collider::geometry_changed() {
    // Keeps id_, so running contacts carry on.
    if (world_) world_->refresh_collider(*this);
}

}  // namespace engine
