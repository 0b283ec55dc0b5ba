#pragma once
// The list of the Gameplay levels, which the bus campaign's main menu opens as
// its extra mode: unlocked by "UnlockLevelMD" + n, it shows its loading panel at
// once and opens "MOde_Raxo" itself 6.5 s after the tap. Its cover is never used,
// and it has no back action of its own. See game/common/level_list.h.

#include "game/common/level_list.h"
#include "game/services/cross_scene.h"

class LevelSelection_D : public kit::LevelList {
public:
    // The selected level of the Gameplay levels; their Next raises it.
    static inline int& LevelNo = cross_scene::extra_mode_level;

    kit::ObjectRef& Before_Loaidng = cover_;

    LevelSelection_D();

    engine::Sequence Delay_LLOAD();

protected:
    engine::Sequence selection_sequence() override { return Delay_LLOAD(); }
};
