#pragma once
// Drives a RigidBody on its own object as a wheeled vehicle: throttle, brake,
// steering and handbrake in, wheel forces out; and an engine sound whose pitch
// follows the engine's revs.
//
// Drive model: Bullet's raycast vehicle (btRaycastVehicle). Each wheel is a ray
// with a spring under the chassis; Bullet applies suspension, tyre side grip,
// drive and brake impulses to the body. We chose it over forces on a sliding
// chassis because it rides over road seams and slopes without snagging, keeps
// the tyre grip and weight transfer physical, gives wheel poses for drawing, and
// leaves the body an ordinary rigid body: drag, kinematic flag and teleports from
// the game act on it as on any other. The rays ignore trigger volumes and the
// vehicle itself.
//
// Invariants:
// - Inputs are held until changed; they act from the next physics step.
// - While its body is kinematic or out of the world the vehicle does nothing, so
//   a paused (kinematic) vehicle stays put and drives on when released.
// - The controller never moves the body itself: only wheel forces do. It never
//   sets the body's drag either: a game may hold the vehicle by its drag, and the
//   rolling resistance and engine braking (vehicle_def.h) act through the wheels,
//   on top of whatever drag the game set.

#include <cstddef>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/physics/rigid_body.h"
#include "vehicle/indicator.h"
#include "vehicle/vehicle_def.h"

namespace vehicle {

class VehicleController final : public engine::Behaviour {
public:
    explicit VehicleController(const VehicleDef& def = {});
    ~VehicleController() override;

    const VehicleDef& def() const { return def_; }

    // Inputs. throttle -1..1 (negative drives backwards), brake 0..1,
    // steering -1..1 (positive turns towards +x, right).
    void set_throttle(float throttle);
    void set_brake(float brake);
    void set_steering(float steering);
    void set_handbrake(bool on);
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float steering() const { return steering_; }
    bool handbrake() const { return handbrake_; }
    // One pedal axis as keys and touch buttons give it: forward accelerates;
    // back brakes while rolling forward and, held on once the vehicle has stopped,
    // engages reverse and drives backwards; forward then brakes to a stop and
    // engages drive again.
    void set_arcade_input(float forward_back, float steering, bool handbrake);
    void release_inputs();
    // The gear the engine drives in: reverse since the last negative throttle,
    // until a positive one (or release_inputs).
    bool in_reverse() const { return reverse_; }
    // What the rear lamps show.
    bool braking() const { return brake_ > 0; }

    // The engine sound's volume 0..1, set by the game (sound on / off). Each frame
    // the engine audio source gets this volume and a pitch that follows the revs.
    float engine_sound_volume() const { return engine_sound_volume_; }
    void set_engine_sound_volume(float volume);
    // The source the engine sound plays on; by default the AudioSource on this
    // object, if there is one when the controller starts.
    void set_engine_audio(engine::Ref<engine::AudioSource> source) { engine_audio_ = source; }
    engine::AudioSource* engine_audio() const { return engine_audio_.get(); }

    Indicator indicator() const { return indicator_; }
    void set_indicator(Indicator indicator) { indicator_ = indicator; }

    // Readouts.
    float forward_speed() const;  // m/s along the body's forward axis, negative backwards
    float speed_kmh() const { return forward_speed() * 3.6f; }
    int gear() const { return gear_at(forward_speed()); }  // 1..gear_count, -1 reversing, 0 idle
    float engine_revs() const { return engine_revs_at(forward_speed()); }  // 0 idle .. 1 shift
    float engine_pitch() const;
    float steer_angle_degrees() const { return steer_angle_; }
    // One step of the front wheels' angle towards `target` (degrees): out at the
    // turning rate, back towards the centre at the faster return rate.
    float turn_wheels(float angle, float target, float dt) const;
    // The wheel angle the steering may reach at the current speed; or at a forward
    // speed the caller read this step already, as each read works the speed out anew.
    float steer_limit_degrees() const { return steer_limit_degrees(forward_speed()); }
    float steer_limit_degrees(float forward_speed) const;
    float wheelbase() const { return def_.front_axle_z - def_.rear_axle_z; }
    std::size_t wheel_count() const { return 4; }
    // World position of a wheel's centre (0, 1 front left / right; 2, 3 rear).
    engine::Vec3 wheel_position(std::size_t wheel) const;
    bool wheel_on_ground(std::size_t wheel) const;
    engine::RigidBody* body() const { return body_.get(); }

    void on_start() override;
    void on_enable() override;
    void on_disable() override;
    void on_fixed_update() override;
    void on_update() override;

private:
    struct Rig;
    // The body, once the rig drives it; null while it cannot.
    engine::RigidBody* attach();
    void detach();
    void apply_controls(const engine::RigidBody& body, float dt);
    int gear_at(float forward_speed) const;
    float engine_revs_at(float forward_speed) const;

    VehicleDef def_;
    engine::Ref<engine::RigidBody> body_;
    engine::Ref<engine::AudioSource> engine_audio_;
    std::unique_ptr<Rig> rig_;
    float throttle_ = 0;
    float brake_ = 0;
    float steering_ = 0;
    bool handbrake_ = false;
    bool reverse_ = false;
    float steer_angle_ = 0;  // degrees, where the front wheels point now
    float engine_sound_volume_ = 1.0f;
    Indicator indicator_ = Indicator::Off;
};

}  // namespace vehicle
