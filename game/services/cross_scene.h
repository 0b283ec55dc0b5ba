#pragma once
// Storage of the values that scenes hand one another: the selected bus and the
// level number of each level list. The screens keep their own names for them
// (`Garage::_index`, `LevelSelectionBusSimu::LevelNo`, ...) as references to
// these, so a level controller can read the selection without including the
// screen that made it.

namespace cross_scene {

inline int selected_bus = 0;      // Garage::_index
inline int mode1_level = 0;       // LevelSelectionBusSimu::LevelNo
inline int mode2_level = 0;       // LevelSelectionBSM2::LevelNo
inline int mode3_level = 0;       // LevelSelectionBusSimu_M3::LevelNo
inline int school_bus_level = 0;  // LevelSelection::LevelNo
inline int extra_mode_level = 0;  // LevelSelection_D::LevelNo
inline int terrain_level = 0;     // LevelSelection_2::LevelNo

}  // namespace cross_scene
