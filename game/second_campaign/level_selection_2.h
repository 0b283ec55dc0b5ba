#pragma once
// The list of the Gameplay2 levels. Only its cross-scene static exists so far;
// the screen itself will be built in this class, so the static never moves.

#include "engine/behaviour.h"
#include "game/services/cross_scene.h"

class LevelSelection_2 : public engine::Behaviour {
public:
    // The selected level of the Gameplay2 levels.
    static inline int& LevelNo = cross_scene::terrain_level;
};
