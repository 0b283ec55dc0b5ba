#pragma once
// The bus's own sounds beside its engine, attached to a bus as content builds
// it: the sources with their clips, and the behaviour that plays them
// (game/common/bus_sounds.h).

#include "engine/object.h"
#include "game/common/bus_sounds.h"

namespace content {

// The sources and the BusSounds of `bus`, whose door is `door`; `boarding`
// (shown while passengers board) gets their footsteps and voices.
kit::BusSounds& add_bus_sounds(engine::Object& bus, engine::Object& door, engine::Object* boarding);

}  // namespace content
