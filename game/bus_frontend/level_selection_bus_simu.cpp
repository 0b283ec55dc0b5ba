/*
 * Supplies the Mode 1 unlock key, selection and hand-over kind to the shared level list.
 */
#include "game/bus_frontend/level_selection_bus_simu.h"

LevelSelectionBusSimu::LevelSelectionBusSimu()
    : BusLevelList({&SavedKeys::UnlockLevel, &LevelNo, HandOver::ThroughCover}) {}

engine::Sequence LevelSelectionBusSimu::Delay_Load() {
    return cover_hand_over();
}
