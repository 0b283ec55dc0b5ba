/*
 * Sets up the pick-up list: the constructor gives LevelList its rules, and a selection runs
 * wait_hand_over, which has to suit the hand_over mode chosen there.
 */
#include "game/second_campaign/level_selection_2.h"

LevelSelection_2::LevelSelection_2()
    : LevelList({.unlock_key = &SavedKeys::UnlockLevel,
                 .level_no = &LevelNo,
                 .hand_over = HandOver::LoadingPanelThenWait,
                 .back_scene = "Modes_Selection",
                 .unlock_log_line = "LLLLLLLLLLL",
                 .clears_frame_rate = true,
                 .story = "Pick-up"}) {}

engine::Sequence LevelSelection_2::LevelSelectBtn() {
    return wait_hand_over();
}
