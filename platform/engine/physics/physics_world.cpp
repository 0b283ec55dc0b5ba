// Sections: setup; the step (push, Bullet, pull, triggers); bodies joining and
// leaving; colliders joining and leaving; where a collider lives (homes).

#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btQuickprof.h>
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/static_grid.h"
#include "engine/physics/trigger_contacts.h"
#include "engine/world.h"

namespace engine {

using bullet::from_bt;
using bullet::to_bt;

namespace {

// Bullet objects carry one of these in their user index, and the owner in their
// user pointer.
constexpr int kBodyTag = 0x60d1;
constexpr int kColliderTag = 0xc011;
// The filter group of camera-only colliders (collider.h): they pair with nothing,
// and a ray of the default group (the wheels') passes them by.
constexpr int kCameraOnlyGroup = btBroadphaseProxy::CharacterFilter << 1;

// Dynamic bodies slower than this (m/s, rad/s) for Bullet's two seconds fall asleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

const RigidBody* owner_body(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return static_cast<const RigidBody*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderTag) {
        return static_cast<const Collider*>(o->getUserPointer())->attached_rigid_body();
    }
    return nullptr;
}

bool is_trigger_object(const btCollisionObject* o) {
    return !o->hasContactResponse();
}

// Static solid geometry: the road, the kerbs, the buildings.
bool is_static_solid(const btCollisionObject* o) {
    return o->isStaticObject() && o->hasContactResponse();
}

}  // namespace

// Decides which broadphase pairs Bullet looks at. The rule is the trigger rule
// of collider.h plus "solids collide when one of them is dynamic"; pairs that
// could neither collide nor trigger never reach the narrowphase.
struct PhysicsWorld::PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (p0->m_collisionFilterGroup == kCameraOnlyGroup ||
            p1->m_collisionFilterGroup == kCameraOnlyGroup)
            return false;
        if (is_trigger_object(a) || is_trigger_object(b)) {
            if (a->isStaticObject() && b->isStaticObject()) return false;
            // A car's volume sweeps along the road tile it drives on all level
            // long; that contact is nobody's news, and it was a fifth of a step.
            if (is_static_solid(a) || is_static_solid(b)) return false;
            const RigidBody* owner = owner_body(a);
            return owner == nullptr || owner != owner_body(b);
        }
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
    }
};

// ---- setup -------------------------------------------------------------------

namespace {

bool same_bits(const btMatrix3x3& a, const btMatrix3x3& b) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (!(a[r][c] == b[r][c])) return false;
        }
    }
    return true;
}

// Bullet's world with one shortcut. Each step Bullet works out every kinematic
// body's velocity from its last two poses, the turn through an axis and an angle
// (a matrix product, a quaternion, an arc cosine): a traffic car on a straight
// keeps its basis to the bit (push_game_moves), so its turn is the one worked out
// the step before, and only the move along the road is new.
class Dynamics final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void saveKinematicState(btScalar dt) override {
        // Bullet's loop, over the same bodies in the same order.
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
            if (!body || body->getActivationState() == ISLAND_SLEEPING) continue;
            if (body->isKinematicObject()) save(*body, dt);
        }
    }

private:
    // The turn of a body that kept its basis: a function of the basis and the step.
    struct Turn {
        btMatrix3x3 basis;
        btScalar dt = 0;
        btVector3 angular{0, 0, 0};
        bool valid = false;
    };

    void save(btRigidBody& body, btScalar dt) {
        const btTransform& now = body.getWorldTransform();
        const btTransform& before = body.getInterpolationWorldTransform();
        const bool kept_basis = same_bits(now.getBasis(), before.getBasis());
        const auto slot = static_cast<std::size_t>(body.getWorldArrayIndex());
        if (turns_.size() <= slot) turns_.resize(slot + 1);
        Turn& turn = turns_[slot];
        if (!kept_basis || !turn.valid || !(turn.dt == dt) || dt == btScalar(0) ||
            !same_bits(turn.basis, now.getBasis())) {
            body.saveKinematicState(dt);
            if (kept_basis) turn = {now.getBasis(), dt, body.getAngularVelocity(), true};
            return;
        }
        // What btRigidBody::saveKinematicState sets, the linear part as it works it out.
        const btVector3 linear = (now.getOrigin() - before.getOrigin()) / dt;
        body.setLinearVelocity(linear);
        body.setAngularVelocity(turn.angular);
        body.setInterpolationLinearVelocity(linear);
        body.setInterpolationAngularVelocity(turn.angular);
        body.setInterpolationWorldTransform(now);
    }

    // By the body's place in Bullet's world; an entry outlives its body (or the
    // body its place) harmlessly, since it is only used when the basis and the step
    // match, whose turn it is whoever the body is.
    std::vector<Turn> turns_;
};

std::unique_ptr<btBroadphaseInterface> make_broadphase() {
    auto tree = std::make_unique<btDbvtBroadphase>();
    // Fatten a moving box ahead of its motion by its own size, so that a vehicle
    // re-files itself in the tree every few steps instead of every step
    // (Bullet's default of 0 re-files and re-queries all 21 movers of a level per
    // step, a quarter of the step).
    tree->m_prediction = 1.0f;
    return tree;
}

}  // namespace

namespace {
// Debian's Bullet is built with its profiler on: every step opens and closes
// dozens of timing zones that nothing here reads. Empty hooks take that cost away.
void skip_profile_zone(const char*) {}
void leave_profile_zone() {}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(make_broadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<Dynamics>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                           config_.get())),
      filter_(std::make_unique<PairFilter>()),
      contacts_(std::make_unique<TriggerContacts>()),
      static_solids_(std::make_unique<StaticGrid>()) {
    dynamics_->setGravity(to_bt(gravity_));
    btSetCustomEnterProfileZoneFunc(&skip_profile_zone);
    btSetCustomLeaveProfileZoneFunc(&leave_profile_zone);
    // Static geometry never moves by itself; the push phase refreshes what the game moved.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->setSynchronizeAllMotionStates(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now (scenes unload before the world's services go). If not,
    // the components forget this world so that their destructors do not reach it.
    for (Collider* c : std::vector<Collider*>(standalone_)) {
        dynamics_->removeCollisionObject(c->object_.get());
        if (!c->body_) c->object().transform().unwatch_from_static();
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    for (RigidBody* b : bodies_) {
        for (Collider* c : b->solids_) {
            c->world_ = nullptr;
            c->body_ = nullptr;
        }
        b->solids_.clear();
        b->triggers_.clear();
        dynamics_->removeRigidBody(b->body_.get());
        b->world_ = nullptr;
    }
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(nullptr);
}

void PhysicsWorld::set_gravity(const Vec3& gravity) {
    gravity_ = gravity;
    dynamics_->setGravity(to_bt(gravity));
    for (RigidBody* b : bodies_) {
        if (b->use_gravity_ && !b->kinematic_) {
            b->body_->setGravity(to_bt(gravity));
            b->body_->activate(true);
        }
    }
}

std::size_t PhysicsWorld::trigger_contact_count() const {
    return contacts_->size();
}

void PhysicsWorld::add_action(btActionInterface& action) {
    dynamics_->addAction(&action);
}
void PhysicsWorld::remove_action(btActionInterface& action) {
    dynamics_->removeAction(&action);
}

PhysicsWorld& physics_world(World& world) {
    if (PhysicsSystem* installed = world.physics()) {
        if (auto* ours = dynamic_cast<PhysicsWorld*>(installed)) return *ours;
        throw std::logic_error(
            "physics_world: this World runs another PhysicsSystem; rigid bodies and colliders "
            "need the Bullet PhysicsWorld, so do not call World::set_physics yourself");
    }
    auto owned = std::make_unique<PhysicsWorld>(world);
    PhysicsWorld& ours = *owned;
    world.set_physics(std::move(owned));
    return ours;
}

// ---- the step ------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    if (stepping_ || !(dt > 0)) return;
    stepping_ = true;
    push_game_moves(dt);
    forget_trigger_points();
    if (timing_) {
        const auto start = std::chrono::steady_clock::now();
        dynamics_->stepSimulation(dt, 0, dt);
        bullet_seconds_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        dynamics_->stepSimulation(dt, 0, dt);
    }
    pull_dynamic_poses();
    ++steps_;
    collect_trigger_pairs();
    stepping_ = false;
    contacts_->end_step();
}

void PhysicsWorld::push_game_moves(float dt) {
    for (RigidBody* b : bodies_) {
        btRigidBody& body = *b->body_;
        const Transform& t = b->object().transform();
        const std::uint64_t version = t.version();
        // Set when the body keeps the basis its triggers were placed with: they keep
        // theirs too (the same product of the same bits) and only move.
        bool triggers_keep_basis = false;
        if (version != b->synced_version_) {
            // A traffic car on a straight moves without turning: its basis is the
            // one it already has (Bullet never moves a kinematic body itself), and
            // making it afresh from the quaternion was a good part of the push.
            const Quat rotation = t.rotation();
            btTransform pose;
            if (b->kinematic_ && b->pushed_basis_valid_ && rotation == b->pushed_rotation_) {
                pose = btTransform(body.getWorldTransform().getBasis(), to_bt(t.position()));
                triggers_keep_basis = !b->triggers_behind_;
            } else {
                pose = to_bt(t.position(), rotation);
                b->pushed_rotation_ = rotation;
                b->pushed_basis_valid_ = b->kinematic_;
            }
            body.setWorldTransform(pose);
            // A kinematic body moved by move_* keeps its previous pose as the
            // interpolation start, from which Bullet derives its velocity.
            if (!(b->kinematic_ && b->moved_version_ == version)) {
                body.setInterpolationWorldTransform(pose);
            }
            if (!b->kinematic_) body.activate(true);
            b->synced_version_ = version;
            b->triggers_behind_ = true;
            if (!b->solids_.empty() && !(b->solids_.front()->built_scale_ == t.lossy_scale())) {
                rescale_body(*b);
            }
        }
        if (!b->kinematic_ && body.isActive()) {
            body.setLinearVelocity(body.getLinearVelocity() * (1.0f / (1.0f + b->drag_ * dt)));
            body.setAngularVelocity(body.getAngularVelocity() *
                                    (1.0f / (1.0f + b->angular_drag_ * dt)));
        }
        // Most bodies stand still or sleep: their triggers are where they were put.
        if (!b->triggers_behind_) continue;
        b->triggers_behind_ = false;
        place_triggers(*b, triggers_keep_basis);
    }
    push_static_moves();
}

void PhysicsWorld::place_triggers(RigidBody& b, bool keep_basis) {
    const btTransform& pose = b.body_->getWorldTransform();
    for (Collider* c : b.triggers_) {
        btCollisionObject& o = *c->object_;
        if (keep_basis) {
            // The origin as the product below works it out.
            o.setWorldTransform(
                btTransform(o.getWorldTransform().getBasis(), pose(to_bt(c->offset_))));
        } else {
            // The identity basis as a matrix: the same bits as from the identity
            // quaternion, without working it out every step.
            o.setWorldTransform(pose * btTransform(btMatrix3x3::getIdentity(), to_bt(c->offset_)));
        }
    }
}

void PhysicsWorld::push_static_moves() {
    // The city's colliders are looked at only when a write reached one of them: an
    // untouched city costs the push nothing.
    const std::uint64_t static_writes = Transform::static_writes();
    if (static_writes == static_writes_seen_) return;
    static_writes_seen_ = static_writes;
    for (Collider* c : standalone_) {
        if (c->body_) continue;  // carried by its body, above
        btCollisionObject& o = *c->object_;
        const Transform& t = c->object().transform();
        const std::uint64_t version = t.version();
        if (version == c->synced_version_) continue;
        c->synced_version_ = version;
        if (!(c->built_scale_ == t.lossy_scale())) reshape_standalone(*c, t.lossy_scale());
        o.setWorldTransform(to_bt(t.position(), t.rotation()) *
                            btTransform(btQuaternion::getIdentity(), to_bt(c->offset_)));
        dynamics_->updateSingleAabb(&o);
        if (!c->trigger_) static_solids_->file(o);
    }
}

void PhysicsWorld::forget_trigger_points() {
    // Bullet keeps contact points from step to step and drops one only when it
    // drifts sideways or separates along its own normal. A trigger is passed
    // through deeply, so a point from the way in can outlive the overlap by many
    // steps. Trigger pairs that Bullet will look at again start each step with no
    // points; pairs of two sleeping objects are not looked at, and keep theirs.
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!is_trigger_object(a) && !is_trigger_object(b)) continue;
        if (a->isActive() || b->isActive()) manifold->clearManifold();
    }
}

void PhysicsWorld::pull_dynamic_poses() {
    for (RigidBody* b : bodies_) {
        const btRigidBody& body = *b->body_;
        // A body that fell asleep in this step still moved in it.
        const bool awake = body.isActive();
        const bool moved = awake || b->awake_at_pull_;
        b->awake_at_pull_ = awake;
        if (b->kinematic_ || !moved) continue;
        b->triggers_behind_ = true;
        const btTransform& pose = body.getWorldTransform();
        Transform& t = b->object().transform();
        t.set_pose(from_bt(pose.getOrigin()), from_bt(pose.getRotation()));
        b->synced_version_ = t.version();
    }
}

namespace {

// The collider of one side of a contact point: the object's own collider, or the
// body's solid collider whose compound child the point touches.
Collider* collider_at(const btCollisionObject* o, int child, const std::vector<Collider*>* solids) {
    if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer());
    if (!solids || solids->empty()) return nullptr;
    if (child >= 0 && static_cast<std::size_t>(child) < solids->size()) {
        return (*solids)[static_cast<std::size_t>(child)];
    }
    return solids->front();
}

}  // namespace

void PhysicsWorld::collect_trigger_pairs() {
    contacts_->begin_step();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!is_trigger_object(a) && !is_trigger_object(b)) continue;
        const std::vector<Collider*>* solids_a =
            a->getUserIndex() == kBodyTag
                ? &static_cast<const RigidBody*>(a->getUserPointer())->solids_
                : nullptr;
        const std::vector<Collider*>* solids_b =
            b->getUserIndex() == kBodyTag
                ? &static_cast<const RigidBody*>(b->getUserPointer())->solids_
                : nullptr;
        const bool per_child =
            (solids_a && solids_a->size() > 1) || (solids_b && solids_b->size() > 1);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() >= 0) continue;  // touching is not overlapping
            Collider* ca = collider_at(a, point.m_index0, solids_a);
            Collider* cb = collider_at(b, point.m_index1, solids_b);
            if (!ca || !cb) continue;
            contacts_->observe(*ca, ca->id_, *cb, cb->id_);
            if (!per_child) break;
        }
    }
}

// ---- bodies joining and leaving --------------------------------------------------

void PhysicsWorld::add_body(RigidBody& b) {
    if (!b.body_) {
        b.empty_shape_ = std::make_unique<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.empty_shape_.get(),
                                                      btVector3(1, 1, 1));
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserPointer(&b);
        b.body_->setUserIndex(kBodyTag);
        b.body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    }
    b.world_ = this;
    btRigidBody& body = *b.body_;
    const Transform& t = b.transform();
    const btTransform pose = to_bt(t.position(), t.rotation());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.synced_version_ = t.version();
    b.moved_version_ = 0;
    b.pushed_basis_valid_ = false;

    // Colliders of this object that joined first were static until now.
    for (const auto& component : b.object().components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c || c->world_ != this) continue;
        unhome(*c);
        home(*c, &b);
    }
    rebuild_body_shape(b);
    apply_body_mode(b);
    body.setLinearVelocity(b.kinematic_ ? btVector3(0, 0, 0) : to_bt(b.velocity_));
    body.setAngularVelocity(b.kinematic_ ? btVector3(0, 0, 0) : to_bt(b.angular_velocity_));
    insert_body(b);
    b.index_ = static_cast<std::int32_t>(bodies_.size());
    bodies_.push_back(&b);
    body_objects_.push_back(b.body_.get());
}

void PhysicsWorld::remove_body(RigidBody& b) {
    btRigidBody& body = *b.body_;
    b.velocity_ = from_bt(body.getLinearVelocity());
    b.angular_velocity_ = from_bt(body.getAngularVelocity());
    erase_body(b);
    // Its colliders stay in the world as static geometry, contacts and all.
    std::vector<Collider*> attached = b.solids_;
    attached.insert(attached.end(), b.triggers_.begin(), b.triggers_.end());
    for (Collider* c : attached) {
        unhome(*c);
        home(*c, nullptr);
    }
    b.solids_.clear();
    b.triggers_.clear();
    rebuild_body_shape(b);
    const auto at = static_cast<std::size_t>(b.index_);
    bodies_[at] = bodies_.back();
    bodies_.pop_back();
    body_objects_[at] = body_objects_.back();
    body_objects_.pop_back();
    if (at < bodies_.size()) bodies_[at]->index_ = static_cast<std::int32_t>(at);
    b.index_ = -1;
    b.world_ = nullptr;
}

void PhysicsWorld::refresh_body_mode(RigidBody& b) {
    erase_body(b);
    apply_body_mode(b);
    insert_body(b);
}

void PhysicsWorld::rescale_body(RigidBody& b) {
    const Vec3 scale = b.transform().lossy_scale();
    for (Collider* c : b.solids_) {
        c->built_scale_ = scale;
        c->offset_ = c->scaled_centre(scale);
        // The compound still points at the old shape until the rebuild below.
        c->retired_shape_ = std::move(c->shape_);
        c->shape_ = c->make_shape(scale);
    }
    rebuild_body_shape(b);
    for (Collider* c : b.solids_) c->retired_shape_.reset();
    for (Collider* c : b.triggers_) reshape_standalone(*c, scale);
}

void PhysicsWorld::reshape_standalone(Collider& c, const Vec3& scale) {
    btCollisionObject& o = *c.object_;
    c.built_scale_ = scale;
    c.offset_ = c.scaled_centre(scale);
    std::unique_ptr<btCollisionShape> old = std::move(c.shape_);
    c.shape_ = c.make_shape(scale);
    o.setCollisionShape(c.shape_.get());
    // Pairs hold collision algorithms made for the old shape.
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(),
                                                                dispatcher_.get());
}

void PhysicsWorld::rebuild_body_shape(RigidBody& b) {
    btRigidBody& body = *b.body_;
    const bool was_in = body.isInWorld();
    if (was_in) dynamics_->removeRigidBody(&body);
    std::unique_ptr<btCompoundShape> old = std::move(b.compound_);
    btCollisionShape* shape = b.empty_shape_.get();
    if (b.solids_.size() == 1 && b.solids_.front()->offset_ == Vec3{}) {
        shape = b.solids_.front()->shape_.get();
    } else if (!b.solids_.empty()) {
        b.compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids_.size()));
        for (Collider* c : b.solids_) {
            b.compound_->addChildShape(btTransform(btQuaternion::getIdentity(), to_bt(c->offset_)),
                                       c->shape_.get());
        }
        shape = b.compound_.get();
    }
    body.setCollisionShape(shape);
    if (!b.solids_.empty()) {
        body.setFriction(b.solids_.front()->friction_);
        body.setRestitution(b.solids_.front()->restitution_);
    }
    if (was_in) {
        apply_body_mode(b);
        insert_body(b);
    }
    // `old` goes here, after the body stopped pointing at it.
}

void PhysicsWorld::apply_body_mode(RigidBody& b) {
    btRigidBody& body = *b.body_;
    b.pushed_basis_valid_ = false;  // a dynamic body turned kinematic was turned by Bullet
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic_) {
        // Zero inverse mass so the solver never pushes it, but not Bullet's static
        // flag: a kinematic body is simulated, and its motion becomes a velocity.
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
    } else {
        btVector3 inertia(1, 1, 1);
        const btCollisionShape* shape = body.getCollisionShape();
        if (shape && shape != b.empty_shape_.get()) {
            shape->calculateLocalInertia(b.mass_, inertia);
        } else {
            inertia *= b.mass_ / 6.0f;  // a unit cube's, for a body with no solid collider
        }
        body.setMassProps(b.mass_, inertia);
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.setDamping(0, 0);
    body.setAngularFactor(btVector3(b.freeze_[0] ? 0.0f : 1.0f, b.freeze_[1] ? 0.0f : 1.0f,
                                    b.freeze_[2] ? 0.0f : 1.0f));
    if (b.use_gravity_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(to_bt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::insert_body(RigidBody& b) {
    btRigidBody& body = *b.body_;
    dynamics_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Kinematic bodies must never sleep: Bullet would stop reading their motion.
    if (b.kinematic_ || !b.can_sleep_) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
}

void PhysicsWorld::erase_body(RigidBody& b) {
    if (b.body_->isInWorld()) dynamics_->removeRigidBody(b.body_.get());
}

// ---- colliders joining and leaving ----------------------------------------------

void PhysicsWorld::add_collider(Collider& c) {
    c.world_ = this;
    c.id_ = next_collider_id_++;
    RigidBody* body = c.object().get_component<RigidBody>();
    home(c, body && body->world_ == this ? body : nullptr);
    if (c.body_ && !c.object_) rebuild_body_shape(*c.body_);
}

void PhysicsWorld::remove_collider(Collider& c, bool notify_own_side) {
    RigidBody* body = c.body_;
    const bool was_solid = body && !c.object_;
    unhome(c);
    if (was_solid) rebuild_body_shape(*body);
    c.shape_.reset();
    c.world_ = nullptr;
    const std::uint32_t id = c.id_;
    // Last, so that handlers of the exits see a world without this collider.
    contacts_->remove_collider(c, id, /*send_exits=*/true, notify_own_side);
}

void PhysicsWorld::forget_collider(Collider& c) {
    RigidBody* body = c.body_;
    const bool was_solid = body && !c.object_;
    unhome(c);
    if (was_solid) rebuild_body_shape(*body);
    c.shape_.reset();
    c.world_ = nullptr;
    contacts_->remove_collider(c, c.id_, /*send_exits=*/false, false);
}

void PhysicsWorld::refresh_collider(Collider& c) {
    RigidBody* old_body = c.body_;
    const bool was_solid = old_body && !c.object_;
    unhome(c);
    if (was_solid) rebuild_body_shape(*old_body);
    RigidBody* body = c.object().get_component<RigidBody>();
    home(c, body && body->world_ == this ? body : nullptr);
    if (c.body_ && !c.object_) rebuild_body_shape(*c.body_);
}

// ---- homes -------------------------------------------------------------------------

void PhysicsWorld::home(Collider& c, RigidBody* body) {
    const Transform& t = c.transform();
    c.built_scale_ = t.lossy_scale();
    c.shape_ = c.make_shape(c.built_scale_);
    c.offset_ = c.scaled_centre(c.built_scale_);
    c.synced_version_ = t.version();
    if (body && !c.trigger_ && !c.camera_only_) {
        c.body_ = body;
        body->solids_.push_back(&c);
        return;  // the caller rebuilds the body's shape
    }
    make_standalone(c, body);
}

void PhysicsWorld::unhome(Collider& c) {
    if (c.object_) {
        drop_standalone(c);
    } else if (c.body_) {
        std::erase(c.body_->solids_, &c);
    }
    c.body_ = nullptr;
}

void PhysicsWorld::make_standalone(Collider& c, RigidBody* body) {
    c.body_ = body;
    c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    o.setUserPointer(&c);
    o.setUserIndex(kColliderTag);
    o.setFriction(c.friction_);
    o.setRestitution(c.restitution_);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    const btTransform offset(btQuaternion::getIdentity(), to_bt(c.offset_));
    if (body) {
        o.setWorldTransform(body->body_->getWorldTransform() * offset);
        body->triggers_.push_back(&c);
    } else {
        const Transform& t = c.transform();
        o.setWorldTransform(to_bt(t.position(), t.rotation()) * offset);
        c.object().transform().watch_from_static();
    }
    if (c.camera_only_) {
        dynamics_->addCollisionObject(&o, kCameraOnlyGroup, kCameraOnlyGroup);
    } else {
        dynamics_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
    }
    // Static geometry sleeps: Bullet neither refreshes its box every step nor pairs
    // it with sleeping bodies. A trigger carried by a body stays awake.
    o.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (!body && !c.trigger_) static_solids_->file(o);
    c.standalone_index_ = static_cast<std::int32_t>(standalone_.size());
    standalone_.push_back(&c);
}

void PhysicsWorld::drop_standalone(Collider& c) {
    static_solids_->remove(*c.object_);
    dynamics_->removeCollisionObject(c.object_.get());
    if (c.body_) {
        std::erase(c.body_->triggers_, &c);
    } else {
        c.object().transform().unwatch_from_static();
    }
    const auto at = static_cast<std::size_t>(c.standalone_index_);
    standalone_[at] = standalone_.back();
    standalone_.pop_back();
    if (at < standalone_.size()) standalone_[at]->standalone_index_ = static_cast<std::int32_t>(at);
    c.standalone_index_ = -1;
    c.object_.reset();
}

}  // namespace engine
