#pragma once
// The list of the Gameplay2 levels: unlocked by "UnlockLevel" + n, the family the
// bus campaign's Mode 1 writes and reads too, so completing level n of either
// unlocks entry n of both lists; it writes "LLLLLLLLLLL" to the debug log for
// every entry it unlocks. A tap shows the loading panel at once (its loading
// component opens the level scene) and holds the list through an interstitial;
// Back opens the bus campaign's mode selection. See game/common/level_list.h.

#include "game/common/level_list.h"
#include "game/services/cross_scene.h"

class LevelSelection_2 : public kit::LevelList {
public:
    // The selected level of the Gameplay2 levels.
    static inline int& LevelNo = cross_scene::terrain_level;

    kit::ObjectRef& ComerPan = cover_;  // not used

    LevelSelection_2();

    engine::Sequence LevelSelectBtn();

protected:
    engine::Sequence selection_sequence() override { return LevelSelectBtn(); }
};
