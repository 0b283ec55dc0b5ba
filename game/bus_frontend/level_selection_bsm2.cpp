/*
 * Configures the shared level list with the Mode 2 unlock keys and level number, and delegates its
 * selection sequence to cover_hand_over.
 */
#include "game/bus_frontend/level_selection_bsm2.h"

LevelSelectionBSM2::LevelSelectionBSM2()
    : BusLevelList({.unlock_key = &SavedKeys::UnlockLevelM2,
                    .level_no = &LevelNo,
                    .hand_over = HandOver::ThroughCover,
                    .story = "Mode 2"}) {}

engine::Sequence LevelSelectionBSM2::Delay_Load() {
    return cover_hand_over();
}
