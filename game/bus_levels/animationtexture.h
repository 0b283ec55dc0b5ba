#pragma once
// Scrolls the main texture of its object's material (road markings, water, a
// billboard's strip) by Animationspeed per second of scaled game time, after the
// frame's updates. The offset moves on while the renderer is off and is shown
// again once it is on; a game-time scale of 0 stands it still. A world that does
// not present (engine/world.h) keeps the offset moving but leaves the material be.

#include "engine/behaviour.h"
#include "engine/math.h"

class Animationtexture : public engine::Behaviour {
public:
    engine::Vec2 Animationspeed{-0.5f, 0};
    engine::Vec2 uvOffset{0, 0};

    void on_late_update() override;
};
