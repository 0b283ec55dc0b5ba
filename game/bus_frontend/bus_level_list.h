#pragma once
// The one implementation behind the three bus level lists (LevelSelectionBusSimu,
// LevelSelectionBSM2, LevelSelectionBusSimu_M3). A list differs from the others
// only in its row of BusLevelList::Mode: its unlock key family, its static level
// number, and how it hands over to the level scene.
//
// Contract with the scene and the level controllers:
// - Level numbers are 0-based. The first level's button is not in UnLockbtn and
//   is always usable; UnLockbtn[i] (and its lock image Lockbtn[i]) is the button
//   of level i + 1, unlocked when the mode's unlock key for level i holds 1.
// - LevelSelect hides LevelPanel and then runs a delayed sequence, so the list
//   component must sit on an object that stays active (the list's holder), with
//   LevelPanel a child or elsewhere: a sequence stops with its object.

#include <string>

#include "engine/behaviour.h"
#include "game/common/scene_array.h"
#include "game/services/saved_keys.h"

class BusLevelList : public engine::Behaviour {
public:
    // Scene data.
    kit::ObjectArray Lockbtn{"Lockbtn"};
    kit::ObjectArray UnLockbtn{"UnLockbtn"};
    kit::ObjectRef LevelPanel;
    kit::ObjectRef LoadingPanel;

    void on_start() override;
    void UnlockLevels();
    void LevelSelect(int No);
    void Back();

    // The cover under the list's own field name, for code that fills any list.
    kit::ObjectRef& cover() { return cover_; }

protected:
    enum class HandOver {
        // cover, 1.5 s, interstitial, 0.5 s, the loading panel (whose loading
        // component opens the level scene)
        ThroughCover,
        // the loading panel at once, 1.5 s, interstitial, 5 s, `scene` by name
        LoadingPanelThenScene,
    };
    struct Mode {
        SavedKey<int> (*unlock_key)(int levelNo);
        int* level_no;
        HandOver hand_over;
        const char* scene = nullptr;  // LoadingPanelThenScene only
    };
    explicit BusLevelList(const Mode& mode) : mode_(mode) {}

    // The named sequence of each list (Delay_Load, Delay_LLOAD) runs one of these.
    virtual engine::Sequence selection_sequence() = 0;
    engine::Sequence cover_hand_over();
    engine::Sequence scene_hand_over();

    // The before-loading cover; each list names it its own way.
    kit::ObjectRef cover_;

private:
    Mode mode_;
};
