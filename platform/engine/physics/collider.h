#pragma once
// A collider: a shape in the physics world, solid or a trigger volume.
//
// What a collider belongs to:
// - With a RigidBody on its own object, a solid collider is part of that body's
//   shape and a trigger moves with the body. Colliders on other objects,
//   children included, never belong to it: put a moving collider on the body's
//   object.
// - Without one, it is static geometry (a road) or a static trigger volume. A
//   static collider moved by the game (its Transform written) follows at the
//   next physics step.
//
// Trigger events (on_trigger_enter / stay / exit on Component):
// - A pair of colliders is in contact while their shapes overlap (touching is not
//   enough), at least one of them is a trigger, and at least one of them belongs
//   to a rigid body, kinematic or not. Two colliders of the same body never pair;
//   two triggers do, so a body with a solid and a trigger collider has two
//   contacts with a volume it drives into, and hears two enters. Static solid
//   geometry never pairs with a trigger: a trigger carried by a car would be in
//   contact with the road under it all level long, and no one listens for that.
// - Each physics step, after Bullet has stepped: enter on the first step of a
//   contact, stay on every later step while it lasts, exit on the first step it is
//   gone. Exits of a step go out first, then enters, then stays, each in the order
//   the colliders joined the world.
// - Every event goes to every active and enabled component of BOTH objects, with
//   the other object's collider. A side only ever receives stay and exit for a
//   contact after its enter.
// - Handlers may destroy, deactivate or switch off anything: a step's events are
//   all collected first and dispatched with handles re-checked. Each goes to the
//   components its object had when it was collected that are still active and
//   enabled at their turn, even if an earlier handler ended the contact: when
//   a vehicle's first component hides a volume in its enter, the vehicle's other
//   components still hear that enter. Later steps see the contact gone.
//
// Ending a contact by taking a collider out of the world (switching it off,
// deactivating or destroying its object, unloading its scene) sends
// on_trigger_exit: at once, or, when a trigger handler ended it, right after
// that step's events, so that the exit never overtakes the step's enter of the
// same contact. Many engines send nothing here. We do, so that a component
// waiting for the exit (a traffic car that drives on 3 s after the player left)
// cannot wait forever because the player was destroyed inside its volume. The
// exit goes to the other object's components, and to the collider's own object
// only when the collider alone was switched off (its object stays active and so
// its components can still act on the exit).
//
// A camera-only collider (a tree's crown, a hill's slope, a canopy over the
// road) is solid to the cameras' arms alone (vehicle/camera_arm.h): bodies pass
// through it, wheels do not stand on it and it never pairs with a trigger. It
// stands on its own, never part of a body's shape.

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    ~Collider() override;

    bool is_trigger() const { return trigger_; }
    void set_trigger(bool trigger);
    bool camera_only() const { return camera_only_; }
    // Bullet multiplies the two colliders' values of a contact.
    float friction() const { return friction_; }
    void set_friction(float friction);
    float restitution() const { return restitution_; }
    void set_restitution(float restitution);

    // The body this collider is part of, or null for static geometry.
    RigidBody* attached_rigid_body() const { return body_; }
    bool in_world() const { return world_ != nullptr; }
    Ref<Collider> handle() { return Ref<Collider>(this); }

    void on_enable() override;
    void on_disable() override;

protected:
    Collider(bool trigger, float friction, float restitution, bool camera_only = false);
    // The shape at the object's current lossy scale, and where its centre sits in
    // the object's frame (already scaled).
    virtual std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const = 0;
    virtual Vec3 scaled_centre(const Vec3& scale) const = 0;
    // A subclass changed its geometry: the world rebuilds the shape.
    void geometry_changed();

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;  // set while in the world
    RigidBody* body_ = nullptr;      // the body it belongs to while in the world
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionShape> retired_shape_;  // kept alive during a rescale
    std::unique_ptr<btCollisionObject> object_;        // own object: static, or a trigger
    Vec3 built_scale_{};
    Vec3 offset_{};  // scaled centre in the object's frame
    std::uint64_t synced_version_ = 0;
    std::uint32_t id_ = 0;  // join order in the world; orders contacts and events
    std::int32_t standalone_index_ = -1;
    bool trigger_;
    bool camera_only_;
    float friction_;
    float restitution_;
};

}  // namespace engine
