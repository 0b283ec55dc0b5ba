#include "vehicle/camera_arm.h"

#include <algorithm>
#include <array>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "vehicle/ground_ray.h"

namespace vehicle {

using engine::Vec3;

namespace {

// Two directions across the arm, each `radius` long.
std::array<Vec3, 2> across(const Vec3& along, float radius) {
    Vec3 side = along.cross(Vec3::up());
    if (side.length() < 1e-3f) side = Vec3::right();  // an arm straight up or down
    side = side.normalized();
    return {side * radius, side.cross(along).normalized() * radius};
}

}  // namespace

Vec3 clear_eye(const engine::PhysicsWorld& world, const Vec3& pivot, const Vec3& eye,
               float radius) {
    const Vec3 arm = eye - pivot;
    const float length = arm.length();
    if (length < 1e-3f) return eye;
    const Vec3 along = arm * (1.0f / length);
    // Each ray reaches `radius` past the eye, so an eye that stands closer than that
    // to a surface comes in too.
    const float reach = length + radius;
    const auto [side, over] = across(along, radius);
    float free = length;
    for (const Vec3& off : {Vec3{}, side, -side, over, -over}) {
        const GroundHit hit = cast_sight_ray(world, engine::bullet::to_bt(pivot + off),
                                             engine::bullet::to_bt(pivot + off + along * reach));
        if (hit.hit()) free = std::min(free, hit.fraction * reach - radius);
    }
    return pivot + along * std::max(free, 0.0f);
}

Vec3 clear_eye(engine::World& world, const Vec3& pivot, const Vec3& eye, float radius) {
    const auto* physics = dynamic_cast<const engine::PhysicsWorld*>(world.physics());
    return physics ? clear_eye(*physics, pivot, eye, radius) : eye;
}

}  // namespace vehicle
