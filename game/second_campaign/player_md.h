#pragma once
// The Gameplay bus's trigger handler that takes its level number from
// LevelSelection_D::LevelNo, the number Gameplay shows (and Next raises); in a
// fail zone it writes "Fail" to the debug log and drags the bus (12) before the
// level fails.

#include "game/second_campaign/gameplay_bus_triggers.h"

class Player_MD : public GameplayBusTriggers {
public:
    static constexpr float kFailDrag = 12.0f;

protected:
    int level_no() const override;
    void fail_zone(Gameplay& g) override;
};
