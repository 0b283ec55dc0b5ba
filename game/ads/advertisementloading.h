#pragma once
// Asks for an interstitial 1 s of game time after every activation. Each
// activation schedules one more call and nothing cancels them; since the call
// waits on game time, an activation while time is frozen shows its ad only once
// time runs again. Its scene's start sets the time scale to 1 for that reason.

#include "engine/behaviour.h"

class advertisementloading : public engine::Behaviour {
public:
    void on_enable() override;
    void on_start() override;
    const engine::InvokeTable& invocables() const override;

    void adDelay();
};
