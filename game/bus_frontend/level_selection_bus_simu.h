#pragma once
// The Mode 1 level list: unlocked by "UnlockLevel" + n (the family the Gameplay2
// list shares), handed over through the cover to the loading panel, whose
// LoadingMode1 opens the Mode 1 level scene. See bus_level_list.h.

#include "game/bus_frontend/bus_level_list.h"
#include "game/services/cross_scene.h"

class LevelSelectionBusSimu : public BusLevelList {
public:
    // The selected Mode 1 level: index into the Mode 1 controller's per-level arrays.
    static inline int& LevelNo = cross_scene::mode1_level;

    kit::ObjectRef& Before_Loading = cover_;

    LevelSelectionBusSimu();

    engine::Sequence Delay_Load();

protected:
    engine::Sequence selection_sequence() override { return Delay_Load(); }
};
