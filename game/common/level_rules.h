#pragma once
// The rows that tell one bus level mode from another. Everything a mode does the
// same way as the others lives in BusLevelController; what differs by a value is
// a field here, and what differs by a step is a hook of the controller.

#include "game/services/saved_keys.h"

namespace kit {

// What a completed level pays and advances.
struct CompletionRules {
    const char* mode;  // "Mode 1": names the level in the game's story
    int* level_no;     // the level list's static (LevelSelectionBusSimu::LevelNo, ...)
    SavedKey<int> (*unlock_key)(int levelNo);
    const SavedKey<int>* percent;  // the mode's percentage in the main menu, capped at 100
    const SavedKey<float>* fill;   // the mode's progress bar, grows to about 1.1
    bool freezes_time = false;     // Mode 1's complete panel stops the level
    bool logs_fill = false;        // the new fill value goes to the debug log
    const char* home_scene = "Main";
};

// How the level holds the bus while its pause panel is up.
enum class PauseHold {
    FreezeTime,  // game-time scale 0: the whole level stops
    Drag,        // the bus's drag (12) holds it; the level runs on
    Kinematic,   // the bus's body is kinematic; traffic moves on
};

// The HUD's sound and music buttons.
struct SoundRules {
    static constexpr float kLeaveEngine = -1.0f;
    bool stores_sound = true;         // Sound_ON / Sound_OFF write "All_Sounds" and "MY_Sound"
    float engine_volume_on = 1.0f;    // the bus's engine volume on Sound_ON, or kLeaveEngine
    bool engine_off_on_mute = true;   // Sound_OFF silences the engine
    bool music_buttons_set_listener;  // MusicPlay / MusicOFF: listener volume, or the level music
};

// Every number of a level's HUD holds and drags.
inline constexpr float kHoldDrag = 12.0f;
inline constexpr float kDriveDrag = 0.01f;

}  // namespace kit
