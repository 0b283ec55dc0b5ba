#pragma once
// When the player's hands (keys, gamepad, the on-screen pedals and wheel) reach
// the bus, the same rule in every mode: only while the player has it. Not during
// the level's introductions and cut-scenes (its HUD is not up yet), its stops,
// holds and finishes (the bus is held), its pauses, covers and panels, and not
// while game time stands still. The headless bot keeps to the same rule.

namespace engine {
class Object;
}

namespace kit {

class LevelEvents;

// A body held by the level: kinematic, or a hold's drag. The levels drive with a
// drag of at most 0.19 and hold with at least 5.
inline constexpr float kHeldFromDrag = 1.0f;

bool player_has_bus(const LevelEvents& level);

// Puts `bus`'s player input behind player_has_bus(level) for as long as both live.
void gate_player_input(engine::Object& bus, LevelEvents& level);

}  // namespace kit
