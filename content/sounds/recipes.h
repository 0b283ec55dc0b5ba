#pragma once
// The recipe groups sounds.cpp registers; each file holds the sounds of one
// part of the game, named in sound_names.h.

#include "engine/audio/sound_library.h"

namespace content::sound {

void add_bus_sounds(engine::SoundLibrary& library);
void add_street_sounds(engine::SoundLibrary& library);
void add_interface_sounds(engine::SoundLibrary& library);
void add_music(engine::SoundLibrary& library);

// The engine recipe's revs at pitch 1; a vehicle whose engine sound plays at
// pitch p turns at p times this.
inline constexpr double kEngineBaseRpm = 1000.0;
// Six cylinders, four strokes: three firings a turn.
inline constexpr double kEngineFiringsPerTurn = 3.0;

}  // namespace content::sound
