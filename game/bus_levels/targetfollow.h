#pragma once
// The Mode 2 level camera's follow: every physics step its object covers a share
// (smoothSpeed, held within 0..1) of the way to a pose fixed in the selected bus's
// own axes, and turns the same share towards the bus's rotation plus an offset.
// The bus is looked up by Garage::_index on every step, so a change of bus is
// followed from the next step on.
//
// Where the way from the bus's roof to that place meets something solid (a toll
// plaza's canopy), the eye stops short of it on that line (vehicle/camera_arm.h),
// and eases back out once the way is clear.

#include "engine/behaviour.h"
#include "engine/math.h"
#include "game/common/scene_array.h"

class targetfollow : public engine::Behaviour {
public:
    kit::ObjectArray target{"target"};  // per garage bus
    float smoothSpeed = 0.125f;
    engine::Vec3 locationOffset{};
    engine::Vec3 rotationOffset{};  // degrees
    // Off for a seat inside the bus, whose own walls are not in the way.
    bool keeps_clear = true;

    void on_fixed_update() override;

    // Where the follower heads for, for `bus`'s pose.
    engine::Vec3 desired_position(const engine::Object& bus) const;
    engine::Quat desired_rotation(const engine::Object& bus) const;
    // Puts the follower on its place behind the selected bus at once (the scene does
    // it when it places the bus, so the first view is not a sweep across the level).
    void snap();

private:
    engine::Vec3 kept_clear(const engine::Object& bus, const engine::Vec3& eye);
};
