#pragma once
// The one implementation behind the game's six level lists: the three bus lists
// (LevelSelectionBusSimu, LevelSelectionBSM2, LevelSelectionBusSimu_M3) and the
// second campaign's three (LevelSelection, LevelSelection_D, LevelSelection_2). A
// list differs from the others only in its row of LevelList::Mode: its unlock key
// family, its static level number, how it hands over to the level scene, and its
// back action.
//
// Contract with the scene and the level controllers:
// - Level numbers are 0-based. The first level's button is not in UnLockbtn and
//   is always usable; UnLockbtn[i] (and its lock image Lockbtn[i]) is the button
//   of level i + 1, unlocked when the list's unlock key for level i holds 1.
// - LevelSelect hides LevelPanel and then runs a delayed sequence, so the list
//   component must sit on an object that stays active (the list's holder), with
//   LevelPanel a child or elsewhere: a sequence stops with its object.

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/text.h"
#include "game/common/scene_array.h"
#include "game/services/saved_keys.h"

namespace kit {

class LevelList : public engine::Behaviour {
public:
    // Scene data.
    ObjectArray Lockbtn{"Lockbtn"};
    ObjectArray UnLockbtn{"UnLockbtn"};
    ObjectRef LevelPanel;
    ObjectRef LoadingPanel;
    // By level number: a mark shown on the level's button once the player has
    // finished it, and its text, which the start fills with the best time. The
    // scene may leave the list empty.
    struct FinishedMark {
        ObjectRef mark;
        engine::Ref<engine::Text> best_time;
    };
    std::vector<FinishedMark> finished_marks;

    void on_start() override;
    void UnlockLevels();
    // Shows the finished marks of the levels the records hold, with their best time.
    void show_records();
    void LevelSelect(int No);
    void Back();

    // The cover under the list's own field name, for code that fills any list.
    ObjectRef& cover() { return cover_; }

protected:
    enum class HandOver {
        // cover, 1.5 s, interstitial, 0.5 s, the loading panel (whose loading
        // component opens the level scene)
        ThroughCover,
        // the loading panel at once, 1.5 s, interstitial, 5 s, `scene` by name
        LoadingPanelThenScene,
        // the loading panel at once (whose loading component opens the level
        // scene), 1 s, interstitial, 3 s, and the list is done
        LoadingPanelThenWait,
    };
    struct Mode {
        SavedKey<int> (*unlock_key)(int levelNo);
        int* level_no;
        HandOver hand_over;
        const char* scene = nullptr;  // LoadingPanelThenScene only
        // What Back() loads; null: the list has no back action of its own (the
        // panel that holds it has one), and Back() changes nothing.
        const char* back_scene = "ModeSelectionBus";
        // A debug log line written for every entry UnlockLevels() unlocks, or null.
        const char* unlock_log_line = nullptr;
        // Start sets the engine's target frame rate setting to 0 (no limit of the
        // game's own).
        bool clears_frame_rate = false;
        // The levels' name in the game's story ("Mode 1"), under which the
        // player's records keep them (game/services/level_records.h).
        const char* story = nullptr;
    };
    explicit LevelList(const Mode& mode) : mode_(mode) {}

    // The named sequence of each list (Delay_Load, Delay_LLOAD, LevelSelectBtn)
    // runs one of these.
    virtual engine::Sequence selection_sequence() = 0;
    engine::Sequence cover_hand_over();
    engine::Sequence scene_hand_over();
    engine::Sequence wait_hand_over();

    // The before-loading cover; each list names it its own way.
    ObjectRef cover_;

private:
    Mode mode_;
};

}  // namespace kit
