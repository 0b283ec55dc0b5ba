#pragma once
// The Mode 1 bus's trigger handler: every contact with a tagged volume becomes a
// timed level event that holds or releases the bus by its drag. Each contact runs
// its own sequence, side by side with the others.

#include "engine/handle.h"
#include "game/bus_levels/game_playe_busss.h"
#include "game/common/bus_triggers.h"

class PlayerBusSim : public kit::BusTriggerHandler {
public:
    static constexpr float kHoldDrag = kit::kHoldDrag;
    static constexpr float kDriveDrag = kit::kDriveDrag;

    engine::Ref<GamePlayeBusss> GamePlays;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

private:
    engine::Sequence car(kit::ObjectRef car);
    engine::Sequence finish(kit::ObjectRef trigger);
    engine::Sequence passenger_stop(kit::ObjectRef trigger);
    engine::Sequence toll_plaza(kit::ObjectRef trigger);
    engine::Sequence toll_plaza_ahead(kit::ObjectRef marker);
};
