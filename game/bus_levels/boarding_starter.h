#pragma once
// Starts the boarding as the bus reaches the passenger stop, so the passengers
// are aboard (11 s) before the stop releases the bus (12 s) and a player is
// never left waiting with nothing to press.

#include "engine/behaviour.h"
#include "engine/physics/collider.h"
#include "game/bus_levels/game_playe_busss.h"

class BoardingStarter : public engine::Behaviour {
public:
    engine::Ref<GamePlayeBusss> GamePlays;

    void on_trigger_enter(engine::Collider& other) override {
        if (other.compare_tag("pas_UP") && GamePlays) GamePlays->passerngersUP();
    }
};
