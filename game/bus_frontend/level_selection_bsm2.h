#pragma once
// The Mode 2 level list: unlocked by "UnlockLevelM2" + n, handed over through the
// cover to the loading panel, whose LoadingBus2 opens the Mode 2 level scene.
// See bus_level_list.h.

#include "game/bus_frontend/bus_level_list.h"
#include "game/services/cross_scene.h"

class LevelSelectionBSM2 : public BusLevelList {
public:
    // The selected Mode 2 level.
    static inline int& LevelNo = cross_scene::mode2_level;

    kit::ObjectRef& Before_loadin = cover_;

    LevelSelectionBSM2();

    engine::Sequence Delay_Load();

protected:
    engine::Sequence selection_sequence() override { return Delay_Load(); }
};
