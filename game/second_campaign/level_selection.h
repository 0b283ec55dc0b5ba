#pragma once
// The second campaign's school-bus list: unlocked by "UnlockLevelMD" + n (the
// family the Gameplay levels write, shared with LevelSelection_D), handed over
// through the cover to the loading panel, whose loading component opens the
// level scene. Its level number is read by the Player trigger handler. It has no
// back action of its own: the menu's panel that holds it has one. See
// game/common/level_list.h.

#include "game/common/level_list.h"
#include "game/services/cross_scene.h"

class LevelSelection : public kit::LevelList {
public:
    // The level chosen on this list; nothing raises it.
    static inline int& LevelNo = cross_scene::school_bus_level;

    kit::ObjectRef& Before_Loaidng = cover_;

    LevelSelection();

    engine::Sequence Delay_LLOAD();

protected:
    engine::Sequence selection_sequence() override { return Delay_LLOAD(); }
};
