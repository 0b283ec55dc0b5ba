#pragma once
// The second campaign's school-bus list. Only its cross-scene static exists so
// far; the screen itself comes with the second campaign's level selection.

#include "engine/behaviour.h"
#include "game/services/cross_scene.h"

class LevelSelection : public engine::Behaviour {
public:
    // The level chosen on this list; nothing raises it.
    static inline int& LevelNo = cross_scene::school_bus_level;
};
