#pragma once
// Turns its object slowly about its own up axis, as a showroom's turntable does:
// the garage's buses turn so that every side of them is seen.

#include "engine/behaviour.h"
#include "engine/time.h"
#include "engine/transform.h"

class Turntable : public engine::Behaviour {
public:
    float degrees_per_second = 12.0f;

    void on_update() override {
        transform().set_local_rotation(
            transform().local_rotation() *
            engine::Quat::axis_angle({0, 1, 0}, degrees_per_second * time().delta_time()));
    }
};
