/*
 * Configures the shared level list with the Mode 1 unlock keys and level number, and delegates its
 * selection sequence to cover_hand_over.
 */
#include "game/bus_frontend/level_selection_bus_simu.h"

LevelSelectionBusSimu::LevelSelectionBusSimu()
    : BusLevelList({.unlock_key = &SavedKeys::UnlockLevel,
                    .level_no = &LevelNo,
                    .hand_over = HandOver::ThroughCover,
                    .story = "Mode 1"}) {}

engine::Sequence LevelSelectionBusSimu::Delay_Load() {
    return cover_hand_over();
}
