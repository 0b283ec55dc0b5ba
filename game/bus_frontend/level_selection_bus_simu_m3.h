#pragma once
// The Mode 3 level list: unlocked by "UnlockLevelM3" + n; shows its loading panel
// at once and opens "MOde3" itself 6.5 s after the tap. Its cover is never used.
// See bus_level_list.h.

#include "game/bus_frontend/bus_level_list.h"
#include "game/services/cross_scene.h"

class LevelSelectionBusSimu_M3 : public BusLevelList {
public:
    // The selected Mode 3 level.
    static inline int& LevelNo = cross_scene::mode3_level;

    kit::ObjectRef& Before_Loaidng = cover_;

    LevelSelectionBusSimu_M3();

    engine::Sequence Delay_LLOAD();

protected:
    engine::Sequence selection_sequence() override { return Delay_LLOAD(); }
};
