#pragma once
// Starts the boarding as the bus reaches the passenger stop, so the passengers
// are aboard (11 s in Mode 1) before the stop releases the bus (12 s) and a
// player is never left waiting with nothing to press.

#include <string>

#include "engine/behaviour.h"
#include "engine/physics/collider.h"
#include "game/common/level_events.h"

namespace kit {

class BoardingStarter : public engine::Behaviour {
public:
    engine::Ref<LevelEvents> level;
    std::string stop_tag = "pas_UP";

    void on_trigger_enter(engine::Collider& other) override {
        if (level && other.compare_tag(stop_tag)) level->passengers_board();
    }
};

}  // namespace kit
