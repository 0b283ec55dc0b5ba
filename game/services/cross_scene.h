#pragma once
// Storage of the values that scenes hand one another: the selected bus, the
// level number of each level list, and the camera view the player chose last. The screens keep
// their own names for them
// (`Garage::_index`, `LevelSelectionBusSimu::LevelNo`, ...) as references to
// these, so a level controller can read the selection without including the
// screen that made it.

#include <array>

namespace cross_scene {

inline int selected_bus = 0;      // Garage::_index
inline int mode1_level = 0;       // LevelSelectionBusSimu::LevelNo
inline int mode2_level = 0;       // LevelSelectionBSM2::LevelNo
inline int mode3_level = 0;       // LevelSelectionBusSimu_M3::LevelNo
inline int school_bus_level = 0;  // LevelSelection::LevelNo
inline int extra_mode_level = 0;  // LevelSelection_D::LevelNo
inline int terrain_level = 0;     // LevelSelection_2::LevelNo
// The bus levels' camera view (game/common/camera_views.h): a replay, the next level or
// a level of another mode opens on it. It lasts while the game runs; a new game
// opens on the chase again, and the save holds only the game's own keys.
inline int camera_view = 0;
// The school-bus levels whose introduction has played to its end while the game
// runs: a Restart offers to skip it (Gameplay::skip_intro).
inline std::array<bool, 5> school_bus_intros_seen{};
// Whether school-bus level 2's camp finale (47.5 s) has played to its end: then
// its Skip ends it as its end would.
inline bool school_bus_camp_seen = false;

}  // namespace cross_scene
