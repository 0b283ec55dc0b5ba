#pragma once
// Loadinggameplay: a timed loader that opens "GamePlayBus" 7 s after its scene starts.

#include "engine/behaviour.h"
#include "engine/object.h"

class Loadinggameplay : public engine::Behaviour {
public:
    engine::Ref<engine::Object> loadpanel;

    void on_start() override;
    void Loaod();
    const engine::InvokeTable& invocables() const override;
};
