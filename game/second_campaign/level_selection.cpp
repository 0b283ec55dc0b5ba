/*
 * Sets up the school-bus list: the constructor gives LevelList its rules, and a selection runs the
 * cover's hand-over sequence.
 */
#include "game/second_campaign/level_selection.h"

LevelSelection::LevelSelection()
    : LevelList({.unlock_key = &SavedKeys::UnlockLevelMD,
                 .level_no = &LevelNo,
                 .hand_over = HandOver::ThroughCover,
                 .back_scene = nullptr,
                 .story = "School bus"}) {}

engine::Sequence LevelSelection::Delay_LLOAD() {
    return cover_hand_over();
}
