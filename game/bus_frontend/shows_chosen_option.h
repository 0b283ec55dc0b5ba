#pragma once
// A setting offered as two buttons, On and Off, shows which one holds: the
// chosen button in the lit face, the other in the quiet one. The state is read
// from what the setting switches (a source's volume, the listener's, the music
// playing), not remembered from the last press, so a setting changed another way
// (All sounds On bringing the clicks back) shows right too. Put right every
// frame the world presents, like every picture of a state.

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/render/color.h"
#include "engine/ui/button.h"

class ShowsChosenOption : public engine::Behaviour {
public:
    struct Row {
        engine::Ref<engine::Button> on;
        engine::Ref<engine::Button> off;
        std::function<bool()> is_on;
    };
    std::vector<Row> rows;
    engine::Color chosen_face = engine::Color::white();
    engine::Color other_face = engine::Color::white();

    void on_update() override;

private:
    void show(engine::Button* button, bool chosen) const;
};
