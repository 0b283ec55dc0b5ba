#pragma once
// The list of the Gameplay levels. Only its cross-scene static exists so far;
// the screen itself will be built in this class, so the static never moves.

#include "engine/behaviour.h"
#include "game/services/cross_scene.h"

class LevelSelection_D : public engine::Behaviour {
public:
    // The selected level of the Gameplay levels.
    static inline int& LevelNo = cross_scene::extra_mode_level;
};
