#pragma once
// A short camera flight for an introduction: each time its object is shown it
// flies from one pose to another over `duration` seconds of game time, looking at
// a point, and then switches its camera off, so the level's own camera takes over
// even while the introduction's object stays shown.

#include "engine/behaviour.h"
#include "engine/math.h"

class CutsceneCamera : public engine::Behaviour {
public:
    engine::Vec3 from{};
    engine::Vec3 to{};
    engine::Vec3 look_at{};
    double duration = 10.0;

    void on_enable() override;
    void on_update() override;

private:
    void place(float t);
    double started_ = 0;
    bool flying_ = false;
};
