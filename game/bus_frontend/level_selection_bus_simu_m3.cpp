/*
 * Sets up the shared level list for Mode 3, naming a target scene because this list opens the
 * scene itself.
 */
#include "game/bus_frontend/level_selection_bus_simu_m3.h"

LevelSelectionBusSimu_M3::LevelSelectionBusSimu_M3()
    : BusLevelList(
          {&SavedKeys::UnlockLevelM3, &LevelNo, HandOver::LoadingPanelThenScene, "MOde3"}) {}

engine::Sequence LevelSelectionBusSimu_M3::Delay_LLOAD() {
    return scene_hand_over();
}
