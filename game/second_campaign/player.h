#pragma once
// The Gameplay bus's trigger handler that takes its level number from the
// school-bus list (LevelSelection::LevelNo); a fail zone ends the level at once.
// With it on the buses, LevelSelection::LevelNo and LevelSelection_D::LevelNo
// must hold the same number for the handler and Gameplay to address the same bus.

#include "game/second_campaign/gameplay_bus_triggers.h"

class Player : public GameplayBusTriggers {
protected:
    int level_no() const override;
    void fail_zone(Gameplay& g) override { g.fail1(); }
};
