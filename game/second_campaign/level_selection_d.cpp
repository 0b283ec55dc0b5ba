/*
 * Sets up the extra mode's list: a selection runs scene_hand_over, which goes with the
 * LoadingPanelThenScene mode and the scene named beside it.
 */
#include "game/second_campaign/level_selection_d.h"

LevelSelection_D::LevelSelection_D()
    : LevelList({.unlock_key = &SavedKeys::UnlockLevelMD,
                 .level_no = &LevelNo,
                 .hand_over = HandOver::LoadingPanelThenScene,
                 .scene = "MOde_Raxo",
                 .back_scene = nullptr,
                 .story = "School bus"}) {}

engine::Sequence LevelSelection_D::Delay_LLOAD() {
    return scene_hand_over();
}
