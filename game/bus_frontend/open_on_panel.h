#pragma once
// Opens the bus main menu on a panel other than home. The menu's start always
// shows home, so this runs its start after the menu's: it sits after MianBus on
// the same object, and starts run in component order.

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"

class OpenOnPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Object> hide_panel;
    engine::Ref<engine::Object> show_panel;

    void on_start() override;
};
