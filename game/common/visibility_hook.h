#pragma once
// Calls the scene's handlers when its object is shown and hidden: for handlers
// that belong to a panel being up (Mode 1 applies the volume sliders every frame
// while its pause panel is shown).

#include <functional>

#include "engine/behaviour.h"

namespace kit {

class VisibilityHook : public engine::Behaviour {
public:
    std::function<void()> shown;
    std::function<void()> hidden;

    void on_enable() override {
        if (shown) shown();
    }
    void on_disable() override {
        if (hidden) hidden();
    }
};

}  // namespace kit
