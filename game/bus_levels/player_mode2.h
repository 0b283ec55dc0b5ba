#pragma once
// The Mode 2 bus's trigger handler: checkpoints, the passenger stop (the bus held
// 16 s while passengers board, an interstitial in the middle, the door cycle) and
// the finish (held at the finish pose, 17.5 s to GameComplete_Mode2). Each
// contact runs its own sequence, side by side with the others and with the
// controller's; none stops for a pause, as Mode 2 never freezes time.

#include "engine/handle.h"
#include "game/bus_levels/game_playe_busss_mode2.h"
#include "game/common/bus_triggers.h"

class PlayerMode2 : public kit::BusTriggerHandler {
public:
    engine::Ref<GamePlayeBusssMOde2> GamePlaysM2;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

private:
    engine::Sequence car(kit::ObjectRef car);
    engine::Sequence checkpoint(kit::ObjectRef trigger);
    engine::Sequence finish(kit::ObjectRef trigger);
    engine::Sequence passenger_stop(kit::ObjectRef trigger);
};
