#pragma once
// Opens and shuts the pick-up bus's door leaves with the game's "Dooropner"
// (Player_2): the door's shape poses from its animator's own "open".

#include "engine/behaviour.h"

class DoorSwing : public engine::Behaviour {
public:
    void on_update() override;
};
