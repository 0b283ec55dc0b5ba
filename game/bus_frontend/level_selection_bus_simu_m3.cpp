/*
 * Configures the shared level list for Mode 3; unlike a hand-over through the cover,
 * scene_hand_over needs the scene name given here.
 */
#include "game/bus_frontend/level_selection_bus_simu_m3.h"

LevelSelectionBusSimu_M3::LevelSelectionBusSimu_M3()
    : BusLevelList({.unlock_key = &SavedKeys::UnlockLevelM3,
                    .level_no = &LevelNo,
                    .hand_over = HandOver::LoadingPanelThenScene,
                    .scene = "MOde3",
                    .story = "Mode 3"}) {}

engine::Sequence LevelSelectionBusSimu_M3::Delay_LLOAD() {
    return scene_hand_over();
}
