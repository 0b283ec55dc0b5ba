#pragma once
// A button that switches something shows whether it holds: its face lit while the
// thing is on (the headlights, an indicator blinking with its lamp), quiet while it
// is off. The state is read every frame from what the button switches, never
// remembered from the last press, so a key, another button or the level itself
// switching it shows the same. Only a world that is drawn is put right, like every
// picture of a state.

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/render/color.h"
#include "engine/ui/button.h"

namespace kit {

class LitWhile : public engine::Behaviour {
public:
    struct Look {
        engine::Color face = engine::Color::white();
        engine::Color label = engine::Color::white();
    };
    struct Row {
        engine::Ref<engine::Button> button;
        std::function<bool()> is_on;
        Look lit;
        Look quiet;
    };
    std::vector<Row> rows;

    void on_update() override;

private:
    void show(engine::Button& button, const Look& look) const;
};

}  // namespace kit
