/*
 * Supplies the Mode 2 unlock key, selection and hand-over kind to the shared level list.
 */
#include "game/bus_frontend/level_selection_bsm2.h"

LevelSelectionBSM2::LevelSelectionBSM2()
    : BusLevelList({&SavedKeys::UnlockLevelM2, &LevelNo, HandOver::ThroughCover}) {}

engine::Sequence LevelSelectionBSM2::Delay_Load() {
    return cover_hand_over();
}
