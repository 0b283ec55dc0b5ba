#pragma once
// Walks a passenger of the school-bus levels along a path given in its parent's
// frame, taken where the parent stands each time the walker is shown: the
// children stepping off a bus held wherever it stopped, and the passengers
// walking from a stop's shelter to the held bus's door. One who boards goes in
// at the end of the path: its figure is hidden there.

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

class DoorWalk : public engine::Behaviour {
public:
    std::vector<engine::Vec3> path;      // in the parent's frame, at least two points
    float speed = 1.4f;                  // m/s
    engine::Ref<engine::Object> figure;  // what is drawn, a child
    bool boards = false;                 // hidden at the end of the path

    void on_enable() override;
    void on_update() override;
};
