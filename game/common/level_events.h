#pragma once
// What a bus's trigger handler may ask of its level, whatever the mode: the
// selected bus and level, and the level's own events. Each mode's controller
// implements it (through BusLevelController), so the shared trigger pieces never
// name a concrete controller.

#include "engine/behaviour.h"
#include "engine/object.h"

namespace kit {

class LevelEvents : public engine::Behaviour {
public:
    // The bus the garage selected, as this level shows it.
    virtual engine::Object& bus() const = 0;
    virtual int level() const = 0;
    virtual int bus_index() const = 0;

    // The bus reached the passenger stop and is held there: the boarding runs.
    virtual void passengers_board() {}
    // The finish sequence ended: the level pays and shows its result.
    virtual void level_completed() = 0;
    // A rule was broken or the bus left the road, in modes that can fail.
    virtual void level_failed() {}
};

}  // namespace kit
