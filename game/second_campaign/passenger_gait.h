#pragma once
// Tells a pick-up level passenger's figure to walk while the passenger walks. The
// game sets its own named bool ("Manwalk", Player_2); the figure's shape poses
// from its own ("walk"). It shows a passenger who steps out of the bus only once
// it starts walking, and takes one who boards away at the end of its path (it
// went in). The bus's door does the same with DoorSwing (door_swing.h).

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"

class PassengerGait : public engine::Behaviour {
public:
    engine::Ref<engine::Object> figure;  // what is drawn, with its own animator
    bool hidden_until_walking = false;   // a passenger still in the bus
    bool boards = false;                 // walks into the bus

    void on_update() override;
    // Walking now: told to ("Manwalk"), its follower on and not at the end.
    bool walking() const;
};
