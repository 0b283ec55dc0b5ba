#pragma once
// TrafficScript: a traffic participant on a waypoint path that stands still while
// the player touches its volume and drives on 3 s after the player has left.

#include "engine/behaviour.h"

class TrafficScript : public engine::Behaviour {
public:
    static constexpr double kResumeDelay = 3.0;

    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

private:
    void set_moving(bool moving);
    engine::Sequence resume_later();
};
