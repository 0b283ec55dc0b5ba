#pragma once
// How a vehicle drives. The defaults are the package's reference vehicle, a heavy
// two-axle vehicle 12 m long of about 12 t (the mass is its RigidBody's, see
// vehicle_parts.h), tuned to feel like one at the keyboard: 22 m/s (79 km/h)
// flat out with a free-rolling drag of 0.01, 0-50 km/h in about 6 s, full
// braking from top speed in about 3.3 s, off the pedals from 50 km/h to a stop in
// about 5 s, a kerb-to-kerb turning circle of about 22 m at walking pace, and
// steering that gets calmer with speed.
//
// Geometry is in the body's frame: +z forward, +y up, +x right, origin at the
// centre of mass (the body's object position).

namespace vehicle {

struct VehicleDef {
    // Drive, as accelerations so that they hold for any mass.
    float top_speed = 23.0f;              // m/s forward; the drive force fades to 0 there
    float reverse_top_speed = 5.0f;       // m/s
    float drive_acceleration = 2.8f;      // m/s^2 from rest at full throttle
    float brake_deceleration = 6.5f;      // m/s^2 at full brake, all wheels
    float handbrake_deceleration = 3.0f;  // m/s^2, rear wheels
    // What slows the vehicle without a brake: the tyres always, the engine whenever the
    // throttle is released (an automatic gearbox stays in gear). Both act through
    // the wheels, never through the body's drag, which is the game's to set.
    float rolling_resistance = 0.3f;         // m/s^2
    float engine_brake_deceleration = 2.5f;  // m/s^2, off the throttle while rolling

    // Steering: the wheel angle's limit is max_steer_degrees / (1 + (v / steer_fade_speed)^2),
    // and the wheels turn towards the input at steer_rate_degrees per second. They
    // come back towards the centre (a key let go, the other way pressed) at
    // steer_return_rate_degrees, as a wheel let go runs back by itself: a vehicle that
    // keeps turning after the key is up cannot be driven by keys.
    float max_steer_degrees = 40.0f;
    float steer_fade_speed = 8.0f;
    float steer_rate_degrees = 80.0f;
    float steer_return_rate_degrees = 320.0f;

    // Wheels (two axles, front steered, rear driven) and suspension.
    float front_axle_z = 3.2f;
    float rear_axle_z = -2.8f;
    float half_track = 1.05f;
    float wheel_connection_y = 0.0f;
    float wheel_radius = 0.5f;
    float suspension_rest_length = 0.3f;
    float suspension_travel = 0.25f;
    float suspension_stiffness = 22.0f;  // per unit of mass, as Bullet's raycast vehicle takes it
    float damping_compression = 3.0f;
    float damping_relaxation = 4.5f;
    float tyre_grip = 1.1f;       // friction slip: roughly the tyres' friction coefficient
    float roll_influence = 0.1f;  // how much of the side force rolls the body

    // Engine sound: a virtual automatic gearbox turns speed into engine revs.
    int gear_count = 5;
    float idle_pitch = 0.7f;
    float max_pitch = 1.5f;
};

}  // namespace vehicle
