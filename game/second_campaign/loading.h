#pragma once
// The loading component that the second campaign puts on a loading panel: the
// first time the panel is shown it waits 5 s and opens "SampleScene terrain" (the
// Gameplay2 levels). The wait is a scheduled call, so it survives the panel being
// hidden again.

#include "engine/behaviour.h"

class Loading : public engine::Behaviour {
public:
    void on_start() override;
    void loading();

    const engine::InvokeTable& invocables() const override;
};
