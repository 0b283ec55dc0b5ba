#pragma once
// Hides its object a while after each time it is shown: for notices that a level
// shows and never hides itself ("passengers are boarding").

#include "engine/behaviour.h"
#include "engine/object.h"

namespace kit {

class ShowFor : public engine::Behaviour {
public:
    double seconds = 5.0;

    void on_enable() override {
        cancel_invoke("hide");
        invoke("hide", seconds);
    }
    void hide() { object().set_active(false); }
    const engine::InvokeTable& invocables() const override {
        static const auto table = engine::InvokeTable::of<ShowFor>({{"hide", &ShowFor::hide}});
        return table;
    }
};

}  // namespace kit
