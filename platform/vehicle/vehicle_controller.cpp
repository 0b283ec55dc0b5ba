#include "vehicle/vehicle_controller.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/time.h"
#include "vehicle/ground_ray.h"

namespace vehicle {

using engine::Vec3;

namespace {

constexpr float kGravity = 9.81f;
// Below this (m/s) the vehicle counts as standing, for the arcade pedal and the gearbox.
constexpr float kStandstill = 0.5f;
// Below this (m/s) it has stopped: the arcade pedal may change between drive and reverse.
constexpr float kStopped = 0.2f;

// The wheels' rays (ground_ray.h has what they hit and how exactly).
class SolidGroundRaycaster final : public btVehicleRaycaster {
public:
    SolidGroundRaycaster(const engine::PhysicsWorld& world, const btCollisionObject& self)
        : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        const GroundHit hit = cast_ground_ray(world_, &self_, from, to);
        if (!hit.hit()) return nullptr;
        result.m_hitPointInWorld = hit.point;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        // Bullet only tests the pointer for a hit; it never writes through it.
        return const_cast<btCollisionObject*>(hit.object);
    }

private:
    const engine::PhysicsWorld& world_;
    const btCollisionObject& self_;
};

btRaycastVehicle::btVehicleTuning tuning_of(const VehicleDef& d, float mass) {
    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = d.suspension_stiffness;
    t.m_suspensionCompression = d.damping_compression;
    t.m_suspensionDamping = d.damping_relaxation;
    t.m_maxSuspensionTravelCm = d.suspension_travel * 100.0f;
    t.m_frictionSlip = d.tyre_grip;
    // Bullet's default (6000 N) cannot carry a heavy vehicle; allow twice the whole weight per
    // wheel.
    t.m_maxSuspensionForce = 2.0f * mass * kGravity;
    return t;
}

}  // namespace

// The Bullet side: the raycast vehicle, run as an action inside Bullet's step
// with the wheel forces that the last fixed update decided.
struct VehicleController::Rig final : btActionInterface {
    Rig(engine::PhysicsWorld& w, btRigidBody& body, const VehicleDef& d, float mass)
        : world(w),
          chassis(body),
          raycaster(w, body),
          vehicle(tuning_of(d, mass), &body, &raycaster) {
        vehicle.setCoordinateSystem(0, 1, 2);
        const btRaycastVehicle::btVehicleTuning t = tuning_of(d, mass);
        for (const bool front : {true, false}) {
            for (const float side : {-1.0f, 1.0f}) {
                const btVector3 at(side * d.half_track, d.wheel_connection_y,
                                   front ? d.front_axle_z : d.rear_axle_z);
                btWheelInfo& wheel =
                    vehicle.addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                     d.suspension_rest_length, d.wheel_radius, t, front);
                wheel.m_rollInfluence = d.roll_influence;
            }
        }
        vehicle.resetSuspension();
    }

    void updateAction(btCollisionWorld*, btScalar dt) override {
        if (!chassis.isInWorld() || chassis.isStaticOrKinematicObject()) return;
        for (int i = 0; i < 4; ++i) {
            vehicle.applyEngineForce(engine_force[static_cast<std::size_t>(i)], i);
            // Bullet takes the brake as the largest impulse per step.
            vehicle.setBrake(brake_force[static_cast<std::size_t>(i)] * dt, i);
        }
        vehicle.updateVehicle(dt);
    }
    void debugDraw(btIDebugDraw*) override {}

    engine::PhysicsWorld& world;
    btRigidBody& chassis;
    SolidGroundRaycaster raycaster;
    btRaycastVehicle vehicle;
    std::array<float, 4> engine_force{};
    std::array<float, 4> brake_force{};
    bool added = false;
};

VehicleController::VehicleController(const VehicleDef& def) : def_(def) {}

VehicleController::~VehicleController() {
    detach();
}

void VehicleController::set_throttle(float throttle) {
    throttle_ = std::clamp(throttle, -1.0f, 1.0f);
    // The gear follows the way the engine drives; a released pedal keeps it.
    if (throttle_ != 0) reverse_ = throttle_ < 0;
}
void VehicleController::set_brake(float brake) {
    brake_ = std::clamp(brake, 0.0f, 1.0f);
}
void VehicleController::set_steering(float steering) {
    steering_ = std::clamp(steering, -1.0f, 1.0f);
}
void VehicleController::set_handbrake(bool on) {
    handbrake_ = on;
}

void VehicleController::set_arcade_input(float forward_back, float steering, bool handbrake) {
    const float pedal = std::clamp(forward_back, -1.0f, 1.0f);
    const float v = forward_speed();
    // A pedal against the gear brakes; the gear changes only once the vehicle has
    // stopped, so holding Down brakes to a stop and then reverses.
    const bool against = reverse_ ? pedal > 0 : pedal < 0;
    const bool rolling_on = reverse_ ? v < -kStopped : v > kStopped;
    // Rolling the other way than the gear (backwards down a slope in drive): brake.
    const bool rolling_back = reverse_ ? v > kStandstill : v < -kStandstill;
    if ((against && rolling_on) || (!against && pedal != 0 && rolling_back)) {
        set_throttle(0);
        set_brake(std::fabs(pedal));
    } else {
        set_throttle(pedal);
        set_brake(0);
    }
    set_steering(steering);
    set_handbrake(handbrake);
}

void VehicleController::release_inputs() {
    throttle_ = 0;
    brake_ = 0;
    steering_ = 0;
    handbrake_ = false;
    reverse_ = false;
}

void VehicleController::set_engine_sound_volume(float volume) {
    if (std::isfinite(volume)) engine_sound_volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float VehicleController::forward_speed() const {
    const engine::RigidBody* b = body_.get();
    if (!b) return 0;
    return b->velocity().dot(transform().forward());
}

float VehicleController::steer_limit_degrees(float forward_speed) const {
    const float r = forward_speed / def_.steer_fade_speed;
    return def_.max_steer_degrees / (1.0f + r * r);
}

int VehicleController::gear_at(float v) const {
    if (v < -kStandstill || (reverse_ && v < kStandstill)) return -1;
    if (v < kStandstill && throttle_ <= 0) return 0;
    const float band = def_.top_speed / static_cast<float>(std::max(def_.gear_count, 1));
    return std::clamp(1 + static_cast<int>(std::max(v, 0.0f) / band), 1, def_.gear_count);
}

float VehicleController::engine_revs_at(float v) const {
    const int g = gear_at(v);
    if (g == 0) return 0;
    if (g < 0) return std::clamp(-v / def_.reverse_top_speed, 0.0f, 1.0f);
    const float band = def_.top_speed / static_cast<float>(std::max(def_.gear_count, 1));
    const float in_band = std::clamp((v - band * static_cast<float>(g - 1)) / band, 0.0f, 1.0f);
    // Each gear starts a little above idle and climbs to the shift point.
    return 0.3f + 0.7f * in_band;
}

float VehicleController::engine_pitch() const {
    return def_.idle_pitch + (def_.max_pitch - def_.idle_pitch) * engine_revs();
}

Vec3 VehicleController::wheel_position(std::size_t wheel) const {
    const bool front = wheel < 2;
    const float side = wheel % 2 == 0 ? -1.0f : 1.0f;
    if (!rig_ || wheel >= 4) {
        const Vec3 hub{side * def_.half_track,
                       def_.wheel_connection_y - def_.suspension_rest_length,
                       front ? def_.front_axle_z : def_.rear_axle_z};
        return transform().position() + transform().rotation().rotate(hub);
    }
    // Where updateWheelTransform puts the wheel's origin, worked out the same way
    // but without writing the wheel: Bullet's own update would also clear the
    // wheel's ground contact until the next step, and a question must not do that.
    const btRaycastVehicle& v = rig_->vehicle;
    const btWheelInfo& w = v.getWheelInfo(static_cast<int>(wheel));
    const btTransform& chassis = v.getChassisWorldTransform();
    const btVector3 hard_point = chassis(w.m_chassisConnectionPointCS);
    const btVector3 direction = chassis.getBasis() * w.m_wheelDirectionCS;
    return engine::bullet::from_bt(hard_point + direction * w.m_raycastInfo.m_suspensionLength);
}

bool VehicleController::wheel_on_ground(std::size_t wheel) const {
    if (!rig_ || wheel >= 4) return false;
    return rig_->vehicle.getWheelInfo(static_cast<int>(wheel)).m_raycastInfo.m_isInContact;
}

void VehicleController::on_start() {
    if (!engine_audio_) engine_audio_ = get_component<engine::AudioSource>();
    if (engine::AudioSource* source = engine_audio_.get()) {
        source->set_loop(true);
        if (source->clip() && !source->is_playing()) source->play();
    }
}

void VehicleController::on_enable() {
    attach();
}
void VehicleController::on_disable() {
    detach();
}

engine::RigidBody* VehicleController::attach() {
    engine::RigidBody* b = body_.get();
    if (!b) {
        body_ = get_component<engine::RigidBody>();
        b = body_.get();
    }
    if (!b || !b->in_world()) return nullptr;
    if (rig_ && &rig_->world != b->physics()) {
        detach();
        rig_.reset();
    }
    if (!rig_) {
        rig_ = std::make_unique<Rig>(*b->physics(), *b->bullet_body(), def_, b->mass());
        // A vehicle must answer its inputs at once, so it never sleeps.
        b->set_can_sleep(false);
    }
    if (!rig_->added) {
        rig_->world.add_action(*rig_);
        rig_->added = true;
    }
    return b;
}

void VehicleController::detach() {
    if (!rig_ || !rig_->added) return;
    rig_->world.remove_action(*rig_);
    rig_->added = false;
}

void VehicleController::on_fixed_update() {
    if (engine::RigidBody* b = attach()) apply_controls(*b, time().delta_time());
}

float VehicleController::turn_wheels(float angle, float target, float dt) const {
    // A move towards the centre runs at the return rate, as far as the centre or
    // the target, whichever comes first; a move away from it at the turning rate.
    if (angle != 0 && (target * angle < 0 || std::fabs(target) < std::fabs(angle))) {
        const float stop = target * angle < 0 ? 0.0f : target;
        const float step = def_.steer_return_rate_degrees * dt;
        return angle > 0 ? std::max(angle - step, stop) : std::min(angle + step, stop);
    }
    const float step = def_.steer_rate_degrees * dt;
    return angle + std::clamp(target - angle, -step, step);
}

void VehicleController::apply_controls(const engine::RigidBody& body, float dt) {
    Rig& rig = *rig_;
    // Setting the wheels' angle leaves the body's motion, and so this speed, as it is.
    const float v = forward_speed();
    const float limit = steer_limit_degrees(v);
    const float target = steering_ * limit;
    steer_angle_ = turn_wheels(steer_angle_, target, dt);
    for (int i = 0; i < 2; ++i) rig.vehicle.setSteeringValue(engine::deg_to_rad(steer_angle_), i);

    const float mass = body.mass();
    float drive = 0;
    // Decelerations against the rolling, as the wheels' brakes: Bullet turns them
    // into friction that stops the wheels and never pushes them backwards, so an
    // unpowered vehicle comes to rest and stays there. (A wheel that drives takes the
    // drive instead of its brake, so while driving the tyres resist at the front only.)
    float resist = def_.rolling_resistance;
    if (brake_ > 0) {
        resist += brake_ * def_.brake_deceleration;
    } else if (throttle_ > 0) {
        const float r = std::max(v, 0.0f) / def_.top_speed;
        drive = throttle_ * def_.drive_acceleration * mass * std::max(0.0f, 1 - r * r);
    } else if (throttle_ < 0) {
        const float r = std::max(-v, 0.0f) / def_.reverse_top_speed;
        drive = throttle_ * def_.drive_acceleration * mass * std::max(0.0f, 1 - r * r);
    } else {
        resist += def_.engine_brake_deceleration;
    }
    rig.brake_force.fill(resist * mass / 4);
    if (handbrake_) {
        drive = 0;
        rig.brake_force[2] += def_.handbrake_deceleration * mass / 2;
        rig.brake_force[3] += def_.handbrake_deceleration * mass / 2;
    }
    rig.engine_force = {0, 0, drive / 2, drive / 2};
}

void VehicleController::on_update() {
    engine::AudioSource* source = engine_audio_.get();
    if (!source) return;
    source->set_volume(engine_sound_volume_);
    source->set_pitch(engine_pitch());
    // The sound's layers run from coasting to pulling hard (sound_library.h).
    source->set_blend(std::fabs(throttle_));
}

}  // namespace vehicle
