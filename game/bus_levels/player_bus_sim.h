#pragma once
// The Mode 1 bus's trigger handler: every contact with a tagged volume becomes a
// timed level event that holds or releases the bus by its drag. Each contact runs
// its own sequence, side by side with the others.

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/physics/collider.h"
#include "game/bus_levels/game_playe_busss.h"

class PlayerBusSim : public engine::Behaviour {
public:
    static constexpr float kHoldDrag = 12.0f;
    static constexpr float kDriveDrag = 0.01f;

    engine::Ref<GamePlayeBusss> GamePlays;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

private:
    engine::Sequence finish(engine::Ref<engine::Object> trigger);
    engine::Sequence passenger_stop(engine::Ref<engine::Object> trigger);
    engine::Sequence toll_plaza(engine::Ref<engine::Object> trigger);
    engine::Sequence toll_plaza_ahead();
    void set_bus_drag(float drag);
};
