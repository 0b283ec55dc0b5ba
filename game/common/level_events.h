#pragma once
// What a bus's trigger handler may ask of its level, whatever the mode: the
// selected bus and level, and the level's own events; and what whoever plays the
// level from outside (the autoplay bot, a window's status line) may read of it.
// Each mode's controller implements it (the bus campaign's through
// BusLevelController), so the shared trigger pieces and the bot never name a
// concrete controller.

#include "engine/behaviour.h"
#include "engine/object.h"

namespace kit {

class LevelEvents : public engine::Behaviour {
public:
    // The bus this level drives, as it shows it.
    virtual engine::Object& bus() const = 0;
    virtual int level() const = 0;
    virtual int bus_index() const = 0;

    // The bus reached the passenger stop and is held there: the boarding runs.
    virtual void passengers_board() {}
    // The finish sequence ended: the level pays and shows its result.
    virtual void level_completed() = 0;
    // A rule was broken or the bus left the road, in modes that can fail.
    virtual void level_failed() {}

    // For the bot and the window: the level hands over to the player (its HUD
    // is up), its result panel, and its failed panel in the modes that can fail.
    virtual bool driving() const = 0;
    virtual engine::Object* result_panel() const = 0;
    virtual engine::Object* fail_panel() const { return nullptr; }
    // For a driver who keeps to the rules: the traffic light the bus is to stop
    // at is red, in modes that have lights.
    virtual bool signal_red() const { return false; }
    // A button's transition covers the view (pause, resume, leaving).
    virtual bool transition_running() const { return false; }
};

}  // namespace kit
