#pragma once
// What the pick-up levels' animators mean on screen. The game sets its own named
// bools ("Manwalk" on a passenger, "Dooropner" on the bus's door); the game's
// shapes pose from theirs ("walk" on a person, "open" on a bus door). These two
// pieces of the scene pass one on to the other:
//   - PassengerGait tells the passenger's figure to walk while the passenger is
//     told to and its path follower moves it, shows a passenger who steps out of
//     the bus only once it starts walking, and takes one who boards away at the
//     end of its path (it went in);
//   - DoorSwing opens and shuts the door's leaves with "Dooropner".

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace content {

class PassengerGait : public engine::Behaviour {
public:
    engine::Ref<engine::Object> figure;  // what is drawn, with its own animator
    bool hidden_until_walking = false;   // a passenger still in the bus
    bool boards = false;                 // walks into the bus

    void on_update() override;
    // Walking now: told to ("Manwalk"), its follower on and not at the end.
    bool walking() const;
};

class DoorSwing : public engine::Behaviour {
public:
    void on_update() override;
};

}  // namespace content
